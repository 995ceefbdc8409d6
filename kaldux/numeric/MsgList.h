#pragma once
// MsgList: the column names of a data file, a singly linked list of MsgBox entries numbered
// 0, 1, 2, ... in order of appearance.
#include <string>

namespace kaldux {

class MsgBox {
public:
  MsgBox(char const* name, short index) : name(name ? name : ""), index(index) {}

  std::string name;
  short index;
  MsgBox* next = nullptr;
};

class MsgList {
public:
  MsgList() = default;
  ~MsgList();
  MsgList(const MsgList&) = delete;
  MsgList& operator=(const MsgList&) = delete;

  // Adds an entry at the end, numbered one more than the last (0 for the first).
  void append(char const* name);
  // The number of the first entry with that name; -1 when there is none.
  short get_index(char const* name) const;
  // 1 when an entry has that name, 0 otherwise.
  int exist(char const* name) const;
  // The name of entry k counted from 0; null when there is no entry k.
  char const* operator()(short k) const;
  // Removes every entry.
  void clear();

  int size() const { return last ? last->index + 1 : 0; }

  MsgBox* first = nullptr;
  MsgBox* last = nullptr;
};

}  // namespace kaldux
