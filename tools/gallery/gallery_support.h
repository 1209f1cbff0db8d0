#pragma once

#include <memory>

#include <QScrollArea>
#include <QVBoxLayout>

#include "domain/models/user_profile.h"
#include "gallery.h"
#include "presentation/frame/screen_widget.h"

namespace tessaro::gallery {

// A profile with a little history, the same on every run.
[[nodiscard]] UserProfile demoProfile();
// A learner session holding the demo profile, in the current language.
[[nodiscard]] std::unique_ptr<LearnerSession> demoSession();
// Fixes every random source and the clock, so pictures do not change between runs.
void resetDeterminism();

// Lets queued layout and deferred work run.
void settle();

// Makes the entry in the current language and shows it in a window of `size` (not on a
// real screen): a navigation stack with a blank home, the entry's screen on top (a
// shared widget on a plain page), after the entry's afterShow step. The caller owns
// and deletes the window.
[[nodiscard]] QWidget *showEntry(const Entry &entry, Context &context, QSize size);

// Shows a shared widget on a plain page, the way a screen would hold it.
class PlainScreen : public ScreenWidget {
public:
    explicit PlainScreen(QWidget *content = nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        if (content) {
            content->setParent(this);
            layout->addWidget(content);
        }
        layout->addStretch(1);
    }
    void rebuild() override {}
};

}  // namespace tessaro::gallery
