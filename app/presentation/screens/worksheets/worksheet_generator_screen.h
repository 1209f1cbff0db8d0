#pragma once

#include <vector>

#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/screens/worksheets/worksheet_sheet.h"

class QComboBox;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class TitleBar;

// Worksheets: the adult picks a level, a rule family, the number of questions, the
// digits and the rows, sees the drill sheet as a paper preview with an optional answer
// key, and exports it as a PDF or as a document for a word processor. Pushed from the
// dashboard and the level blueprint with the learner's profile, which it only reads.
// Nothing of the sheet outlives the screen.
class WorksheetGeneratorScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit WorksheetGeneratorScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;
    void aboutToClose() override { _closed = true; }

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildSettingsCard();
    [[nodiscard]] QWidget *_dropdown(const QString &glyph, const QString &label, QComboBox *menu);
    [[nodiscard]] QWidget *_buildActionButtons();
    [[nodiscard]] QWidget *_buildPreviewHeader();
    [[nodiscard]] QWidget *_buildLivePaperPreview();

    void _generateWorksheet();
    void _updateDefaultsForLevel(int level);
    [[nodiscard]] static QString _getRuleDisplayName(RuleType rule, bool isArabic);

    void _onLevelChosen(int index);
    void _onCountChosen(int index);
    void _onRuleChosen(int index);
    void _onDigitsChosen(int index);
    void _onRowsChosen(int index);
    void _onSheetLanguageChosen(int index);
    void _onAnswerKeyToggled(bool on);

    void _printOrSaveAsPdf();
    void _finishPdfExport();
    void _exportToWord();
    void _showFailure(const QString &text);
    // The green bar after a file is written: where it is, and a button that shows its folder.
    void _showSaved(const QString &path, const QString &headline);

    // The sheet as printed now: settings, questions, the learner's name and today.
    [[nodiscard]] WorksheetContent _sheet() const;

    LearnerSession &_session;
    const UserProfile &_profile;
    int _level = 1;
    RuleType _rule = RuleType::directAddSub;
    int _questionCount = 30;
    int _digits = 1;
    int _rows = 3;
    // Off until asked for; a printed key takes pages of its own.
    bool _includeAnswerKey = false;
    // The interface's language when the screen opens.
    SheetLanguage _sheetLanguage = SheetLanguage::arabic;
    bool _isExporting = false;
    std::vector<QuestionModel> _questions;
    bool _hasGenerated = false;
    // Set when the screen leaves the stack: a finishing export then shows nothing.
    bool _closed = false;

    PageScaffold _page;
};

}  // namespace tessaro
