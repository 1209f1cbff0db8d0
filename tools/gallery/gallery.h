#pragma once

// Developer gallery: every screen and shared widget registers a factory here, and
// `tessaro_gallery OUT_DIR` renders each one in English and Arabic at two sizes.

#include <functional>

#include <QByteArray>
#include <QString>
#include <QWidget>

#include "domain/models/user_profile.h"
#include "session/learner_session.h"

namespace tessaro::gallery {

struct Context {
    // A session over an in-memory store, holding a demo profile with a little history;
    // entries may change it freely through the session.
    LearnerSession &session;

    [[nodiscard]] const UserProfile &profile() const { return session.profile(); }
};

struct Entry {
    QString name;  // file name stem, snake_case
    // Makes the widget. A ScreenWidget is pushed on a navigation stack above a blank
    // home; any other widget is shown on a plain page.
    std::function<QWidget *(Context &)> make;
    // Runs after the window is shown and laid out, e.g. to open a dialog.
    std::function<void(QWidget *)> afterShow = {};
};

void add(Entry entry);
[[nodiscard]] const std::vector<Entry> &entries();

// Registers entries from a file's static initialiser:
//   static const gallery::Registrar reg{{"title_bar", [](gallery::Context &) {...}}};
struct Registrar {
    explicit Registrar(Entry entry) { add(std::move(entry)); }
    Registrar(std::initializer_list<Entry> list)
    {
        for (const auto &e : list) add(e);
    }
};

// A printed document (a PDF) the gallery writes beside the pictures, once per language,
// as OUT_DIR/<name>_<lang>.pdf.
struct Document {
    QString name;
    std::function<QByteArray(Context &)> make;
};

void addDocument(Document document);
[[nodiscard]] const std::vector<Document> &documents();

struct DocumentRegistrar {
    DocumentRegistrar(std::initializer_list<Document> list)
    {
        for (const auto &d : list) addDocument(d);
    }
};

}  // namespace tessaro::gallery
