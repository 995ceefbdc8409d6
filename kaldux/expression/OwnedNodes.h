#pragma once
// OwnedNodes: the nodes of a graph that an owner (an equation-of-state term) creates on the
// heap. Each node is named and retained once by the owner when it is made; the owner's
// references are given up in the order the nodes were made, so a node goes when the last one
// of the owner and the nodes that link it lets it go, whatever the order of the links.
#include <vector>

#include "kaldux/expression/Expression.h"

namespace kaldux {

class OwnedNodes {
public:
  OwnedNodes() = default;
  OwnedNodes(const OwnedNodes&) = delete;
  OwnedNodes& operator=(const OwnedNodes&) = delete;
  ~OwnedNodes() { releaseAll(); }

  // A new node of the kind, named (unless the name is null) and retained once.
  template <class Node>
  Node* make(const char* name)
  {
    Node* node = new Node;
    if (name)
      node->setName(name);
    node->retain();
    nodes_.push_back(node);
    return node;
  }

  // Deletes the root of the owner's graph (made with new and not held: its parents' links
  // are the only ones it has) and clears the pointer, then gives up every reference of the
  // owner: the teardown of a term whose nodes all live on the heap.
  void releaseWithRoot(Expression*& root)
  {
    delete root;
    root = nullptr;
    releaseAll();
  }

  // Gives up every reference of the owner, first made first.
  void releaseAll()
  {
    for (Expression*& node : nodes_)
      Expression::release(node);
    nodes_.clear();
  }

private:
  std::vector<Expression*> nodes_;
};

// Names a member node of an owner and retains it once for the owner, so that no release by a
// parent deletes it: the owner destroys it as a member.
inline void nameAndHold(Expression& node, const char* name)
{
  node.setName(name);
  node.retain();
}

// The same for each member of the list.
inline void nameAndHold(std::initializer_list<std::pair<Expression*, const char*>> members)
{
  for (auto [node, name] : members)
    nameAndHold(*node, name);
}

}  // namespace kaldux
