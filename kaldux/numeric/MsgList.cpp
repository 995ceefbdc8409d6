/*
 * Stores names in a linked list that owns its entries and looks them up by walking from first.
 * Appending takes both the link and the next number from last, so clearing resets both ends and
 * numbering restarts at 0.
 */
#include "kaldux/numeric/MsgList.h"

namespace kaldux {

MsgList::~MsgList()
{
  clear();
}

void MsgList::clear()
{
  while (first) {
    MsgBox* next = first->next;
    delete first;
    first = next;
  }
  last = nullptr;
}

void MsgList::append(char const* name)
{
  auto* box = new MsgBox(name, last ? static_cast<short>(last->index + 1) : 0);
  if (last)
    last->next = box;
  else
    first = box;
  last = box;
}

short MsgList::get_index(char const* name) const
{
  if (!name)
    return -1;
  for (const MsgBox* b = first; b; b = b->next)
    if (b->name == name)
      return b->index;
  return -1;
}

int MsgList::exist(char const* name) const
{
  return get_index(name) >= 0 ? 1 : 0;
}

// The returned text belongs to the entry and lasts no longer than it does.
char const* MsgList::operator()(short k) const
{
  for (const MsgBox* b = first; b; b = b->next)
    if (b->index == k)
      return b->name.c_str();
  return nullptr;
}

}  // namespace kaldux
