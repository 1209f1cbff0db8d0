/*
 * Keeps the gallery's entries and documents in two lists, each created on first use, so an add
 * made during static initialization finds its list ready whatever the order.
 */
#include "gallery.h"

namespace tessaro::gallery {

namespace {

std::vector<Entry> &registry()
{
    static std::vector<Entry> list;
    return list;
}

std::vector<Document> &documentRegistry()
{
    static std::vector<Document> list;
    return list;
}

}  // namespace

void add(Entry entry) { registry().push_back(std::move(entry)); }

const std::vector<Entry> &entries() { return registry(); }

void addDocument(Document document) { documentRegistry().push_back(std::move(document)); }

const std::vector<Document> &documents() { return documentRegistry(); }

}  // namespace tessaro::gallery
