#include "gallery.h"

namespace tessaro::gallery {

namespace {

std::vector<Entry> &registry()
{
    static std::vector<Entry> list;
    return list;
}

}  // namespace

void add(Entry entry) { registry().push_back(std::move(entry)); }

const std::vector<Entry> &entries() { return registry(); }

}  // namespace tessaro::gallery
