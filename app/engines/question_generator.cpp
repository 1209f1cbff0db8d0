#include "engines/question_generator.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "data/curriculum_data.h"
#include "data/curriculum_taught_rules.h"
#include "domain/models/local_date_time.h"
#include "engines/bead_model.h"
#include "engines/lesson_drills.h"

namespace tessaro {

namespace {

// random_device yields 32 bits per call, so two calls fill the 64-bit seed.
std::mt19937_64 makeSeededEngine()
{
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return std::mt19937_64(seed);
}

// One source for every call: all generation happens on the UI thread.
std::mt19937_64 &rng()
{
    static std::mt19937_64 engine = makeSeededEngine();
    return engine;
}

// A uniformly distributed integer in 0..n-1.
int draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng()); }

template <typename T>
const T &pickFrom(const std::vector<T> &items)
{
    return items[static_cast<std::size_t>(draw(static_cast<int>(items.size())))];
}

std::string str(std::int64_t value) { return std::to_string(value); }

std::int64_t nowMicrosecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(clock::now().toTimePoint().time_since_epoch()).count();
}

// --- What a chain may and must ask ------------------------------------------------------

struct ChainRequest {
    // Digits of the rows after the first; 1 works a single rod.
    int digits = 1;
    int rows = 3;
    MoveSet taught = MoveSet::everything();
    // At least one move of every chain is one of these, unless it is empty.
    MoveSet own;
};

// The moves of every family up to `rule` in curriculum order: what a question of that
// rule may ask besides its own move.
MoveSet movesThroughRule(RuleType rule)
{
    MoveSet moves;
    for (int r = static_cast<int>(RuleType::directAddSub); r <= static_cast<int>(rule); ++r)
        moves.add(movesOfRule(static_cast<RuleType>(r)));
    return moves;
}

bool isSingleRodFamily(RuleType rule)
{
    return rule >= RuleType::directAddSub && rule <= RuleType::mixedFriendSub;
}

// Draws chains for one request. Keeps what it learns about the request (the starts from
// which the own move can come first), so a batch pays for it once.
class ChainDrawer {
public:
    explicit ChainDrawer(ChainRequest request) : _request(std::move(request)) {}

    [[nodiscard]] std::optional<std::vector<std::int64_t>> draw()
    {
        return _request.digits == 1 ? drawSingleRod() : drawMultiDigit();
    }

private:
    // A first row of one digit twice as often as one of two: small chains stay small,
    // and two-digit starts give the single-rod lessons many more drills than repeats.
    static std::int64_t drawStart() { return ::tessaro::draw(3) < 2 ? 1 + ::tessaro::draw(9) : 10 + ::tessaro::draw(90); }

    // The single-digit rows that `total` can take with taught moves only; with `needOwn`
    // only those that make one of the own moves. The last row never leaves a clear
    // frame, which would be answered by doing nothing.
    [[nodiscard]] std::vector<int> rowsFrom(std::int64_t total, bool needOwn, bool last) const
    {
        std::vector<int> rows;
        for (int d = -9; d <= 9; ++d) {
            if (d == 0 || (last && total + d == 0)) continue;
            const auto plan = planRow(total, d);
            if (!plan || !_request.taught.allows(*plan)) continue;
            if (needOwn && !_request.own.meets(*plan)) continue;
            rows.push_back(d);
        }
        return rows;
    }

    [[nodiscard]] std::optional<std::int64_t> drawStartForOwnMove()
    {
        if (!_ownStarts) {
            _ownStarts.emplace();
            for (int s = 1; s <= 99; ++s)
                if (!rowsFrom(s, true, _request.rows == 2).empty()) (s < 10 ? _ownStarts->first : _ownStarts->second).push_back(s);
        }
        const auto &[small, large] = *_ownStarts;
        if (small.empty() && large.empty()) return std::nullopt;
        if (large.empty() || (!small.empty() && ::tessaro::draw(3) < 2)) return pickFrom(small);
        return pickFrom(large);
    }

    [[nodiscard]] std::optional<std::vector<std::int64_t>> drawSingleRod()
    {
        const int rows = _request.rows;
        if (rows <= 1) return std::vector<std::int64_t>{drawStart()};
        // The row that makes the own move; the others are free within what was taught.
        const int ownRow = _request.own.empty() ? 0 : 1 + ::tessaro::draw(rows - 1);
        std::int64_t start = 0;
        if (ownRow == 1) {
            const auto s = drawStartForOwnMove();
            if (!s) return std::nullopt;
            start = *s;
        } else {
            start = drawStart();
        }
        std::vector<std::int64_t> numbers{start};
        std::int64_t total = start;
        int previous = 0;
        for (int i = 1; i < rows; ++i) {
            std::vector<int> choices = rowsFrom(total, i == ownRow, i == rows - 1);
            // A row that only undoes the one before teaches nothing new.
            if (choices.size() > 1) std::erase(choices, -previous);
            if (choices.empty()) return std::nullopt;
            previous = pickFrom(choices);
            numbers.push_back(previous);
            total += previous;
        }
        return numbers;
    }

    [[nodiscard]] std::optional<std::vector<std::int64_t>> drawMultiDigit()
    {
        std::int64_t lo = 1000;
        std::int64_t hi = 9999;
        int width = 4;
        if (_request.digits == 2) lo = 10, hi = 99, width = 2;
        if (_request.digits == 3) lo = 100, hi = 999, width = 3;
        const auto span = static_cast<int>(hi - lo + 1);
        const int rows = std::max(_request.rows, 1);
        const int ownRow = _request.own.empty() || rows < 2 ? 0 : 1 + ::tessaro::draw(rows - 1);

        std::vector<std::int64_t> numbers{lo + ::tessaro::draw(span)};
        std::int64_t total = numbers.front();
        for (int i = 1; i < rows; ++i) {
            std::optional<std::int64_t> row;
            // A row drawn whole first: with every move taught it always fits.
            for (int attempt = 0; attempt < 4 && !row; ++attempt) {
                std::int64_t g = lo + ::tessaro::draw(span);
                // Subtracting only a strictly smaller row keeps the running total at 1 or more.
                if (g < total && ::tessaro::draw(10) < 4) g = -g;
                const auto plan = planRow(total, g);
                if (!plan || !_request.taught.allows(*plan)) continue;
                if (i == ownRow && !_request.own.meets(*plan)) continue;
                row = g;
            }
            if (!row) row = buildRow(total, width, total > lo && ::tessaro::draw(10) < 4, i == ownRow);
            if (!row) row = buildRow(total, width, false, i == ownRow);
            if (!row) return std::nullopt;
            numbers.push_back(*row);
            total += *row;
        }
        return numbers;
    }

    // A row of `width` digits built rod by rod from the highest, each digit one whose
    // moves are taught. The bead model works the highest rod first, so the moves of the
    // digits chosen so far are the start of the whole row's plan. With `needOwn` one rod,
    // drawn at random, makes one of the own moves.
    [[nodiscard]] std::optional<std::int64_t> buildRow(std::int64_t total, int width, bool negative, bool needOwn) const
    {
        const int ownRod = needOwn ? ::tessaro::draw(width) : -1;
        std::int64_t magnitude = 0;
        std::size_t planned = 0;
        std::int64_t place = 1;
        for (int k = 1; k < width; ++k) place *= 10;
        for (int rod = width - 1; rod >= 0; --rod, place /= 10) {
            std::vector<std::pair<int, std::size_t>> choices;
            for (int d = rod == width - 1 ? 1 : 0; d <= 9; ++d) {
                const std::int64_t m = magnitude + d * place;
                if (negative && m >= total) continue;
                const auto plan = planRow(total, negative ? -m : m);
                if (!plan || !_request.taught.allows(*plan)) continue;
                if (rod == ownRod) {
                    if (d == 0) continue;
                    const std::vector<BeadMove> made(plan->begin() + static_cast<std::ptrdiff_t>(planned), plan->end());
                    if (!_request.own.meets(made)) continue;
                }
                choices.emplace_back(d, plan->size());
            }
            if (choices.empty()) return std::nullopt;
            const auto &[d, size] = pickFrom(choices);
            magnitude += d * place;
            planned = size;
        }
        return negative ? -magnitude : magnitude;
    }

    ChainRequest _request;
    std::optional<std::pair<std::vector<int>, std::vector<int>>> _ownStarts;
};

// --- Hints ------------------------------------------------------------------------------

struct Hint {
    std::string en;
    std::string ar;
};

Hint directHint()
{
    return {"Direct operations: Use thumb to push up and index to push down",
            "عمليات مباشرة: استخدم الإبهام لرفع الخرزات والسبابة لإنزالها"};
}

Hint formingHint(std::int64_t number)
{
    if (number == 0)
        return {"Zero: clear the abacus so that no bead touches the beam",
                "الصفر: صفّر العداد حتى لا تلمس أي خرزة العارضة"};
    return {"Form the number: each lower bead counts 1, the heaven bead counts 5",
            "كوّن العدد: كل خرزة سفلية تساوي 1 وخرزة السماء تساوي 5"};
}

Hint multiDigitHint(int digits, int rows, int level, RuleType rule, bool mental)
{
    const std::string d = str(digits);
    if (level >= 10 || rule == RuleType::grandMastery) {
        const std::string r = str(rows);
        return {"World Championship (" + d + " Digits | " + r + " Rows): Maximum speed and pinpoint accuracy",
                "مستوى البطولة العالمية (" + d + " خانات | " + r + " صفوف): أقصى سرعة ودقة متناهية"};
    }
    if (level == 9 || rule == RuleType::mentalAnzan || mental)
        return {"Mental Anzan (" + d + " Digits): Visualize abacus beads in your mind",
                "الأنزان الذهني (" + d + " خانات): تخيل خرزات العداد في ذهنك وحرّكها بالخيال"};
    return {"Multi-digit Challenge (" + d + " Digits): Maintain steady finger rhythm across rods",
            "تحدي الأرقام المتعددة (" + d + " خانات): ركّز على حركة الأصابع السريعة بين الأعمدة"};
}

// The formula of the first move of `rule` the chain makes, written for that move's digit.
Hint friendHint(const std::vector<std::int64_t> &numbers, RuleType rule)
{
    const auto plans = planChain(numbers);
    if (!plans) return directHint();
    for (std::size_t row = 1; row < plans->size(); ++row) {
        for (const BeadMove &move : (*plans)[row]) {
            if (move.isCarry || ruleOfMove(move) != rule) continue;
            const int n = move.change < 0 ? -move.change : move.change;
            const std::string s = str(n);
            switch (rule) {
            case RuleType::smallFriendAdd:
                return {"Small Friend formula: +" + s + " = +5 - " + str(5 - n),
                        "قاعدة الصديق الصغير: +" + s + " = +5 - " + str(5 - n)};
            case RuleType::smallFriendSub:
                return {"Small Friend subtraction formula: -" + s + " = -5 + " + str(5 - n),
                        "قاعدة الصديق الصغير للطرح: -" + s + " = -5 + " + str(5 - n)};
            case RuleType::bigFriendAdd:
                return {"Big Friend addition formula: +" + s + " = -" + str(10 - n) + " + 10",
                        "قاعدة الصديق الكبير للجمع: +" + s + " = -" + str(10 - n) + " + 10"};
            case RuleType::bigFriendSub:
                return {"Big Friend subtraction formula: -" + s + " = +" + str(10 - n) + " - 10",
                        "قاعدة الصديق الكبير للطرح: -" + s + " = +" + str(10 - n) + " - 10"};
            case RuleType::mixedFriendAdd:
                return {"Mixed combination formula: +" + s + " = +" + str(n - 5) + " - 5 + 10",
                        "القاعدة المركبة: +" + s + " = +" + str(n - 5) + " - 5 + 10"};
            case RuleType::mixedFriendSub:
                return {"Mixed combination formula: -" + s + " = -10 + 5 - " + str(n - 5),
                        "القاعدة المركبة: -" + s + " = -10 + 5 - " + str(n - 5)};
            default: return directHint();
            }
        }
    }
    return directHint();
}

// --- Drafts and batches -----------------------------------------------------------------

// A question before it gets its id.
struct Draft {
    QuestionModel question;
    // The rule named in the id: the one the caller asked for.
    RuleType idRule = RuleType::directAddSub;
    int level = 1;
};

QuestionModel makeQuestion(std::vector<std::int64_t> numbers, RuleType rule, int digits, Hint hint)
{
    QuestionModel q;
    q.numbers = std::move(numbers);
    for (const auto n : q.numbers) q.answer += n;
    q.rule = rule;
    q.digits = digits;
    q.rows = static_cast<int>(q.numbers.size());
    q.hintEn = std::move(hint.en);
    q.hintAr = std::move(hint.ar);
    return q;
}

using DraftSource = std::function<std::optional<Draft>()>;

// Collects a batch in which no question repeats while the source can give a new one.
class Batch {
public:
    void add(const DraftSource &source)
    {
        std::optional<Draft> repeat;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::optional<Draft> draft = source();
            if (!draft) continue;
            if (_seen.insert(draft->question.numbers).second) {
                _drafts.push_back(std::move(*draft));
                return;
            }
            if (!repeat) repeat = std::move(draft);
            // The pool is spent: a repeat is better than searching on.
            if (++_repeats > kRepeatsBeforeGivingIn) break;
        }
        _repeats = 0;
        if (repeat) {
            _drafts.push_back(std::move(*repeat));
            return;
        }
        // No request of the curriculum gets here; a number to form keeps the batch whole.
        Draft fallback;
        fallback.question = makeQuestion({1}, RuleType::foundation, 1, formingHint(1));
        fallback.idRule = RuleType::foundation;
        _drafts.push_back(std::move(fallback));
    }

    [[nodiscard]] std::vector<QuestionModel> finish()
    {
        std::vector<QuestionModel> questions;
        questions.reserve(_drafts.size());
        for (std::size_t i = 0; i < _drafts.size(); ++i) {
            QuestionModel q = std::move(_drafts[i].question);
            q.id = "q_" + std::string(ruleTypeName(_drafts[i].idRule)) + "_" + str(_drafts[i].level) + "_" + str(static_cast<std::int64_t>(i)) +
                   "_" + str(nowMicrosecondsSinceEpoch());
            questions.push_back(std::move(q));
        }
        return questions;
    }

private:
    static constexpr int kAttempts = 400;
    static constexpr int kRepeatsBeforeGivingIn = 60;
    std::set<std::vector<std::int64_t>> _seen;
    std::vector<Draft> _drafts;
    int _repeats = 0;
};

// --- Numbers to form --------------------------------------------------------------------

// A number of one or two digits, every digit one the lessons have shown and at least one
// of `own`. A lesson whose only digit is 0 forms the clear frame.
std::optional<std::int64_t> drawNumberToForm(const std::vector<int> &formDigits, const std::vector<int> &ownDigits)
{
    const auto isOwn = [&](int d) { return std::find(ownDigits.begin(), ownDigits.end(), d) != ownDigits.end(); };
    if (ownDigits.empty() || (ownDigits.size() == 1 && ownDigits.front() == 0)) return 0;
    std::vector<int> leading;
    for (const int d : formDigits)
        if (d != 0) leading.push_back(d);
    if (leading.empty()) return std::nullopt;
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int units = pickFrom(formDigits);
        const bool twoDigits = draw(2) == 0;
        const int tens = twoDigits ? pickFrom(leading) : 0;
        const std::int64_t n = tens * 10 + units;
        if (n == 0) continue;
        if (isOwn(units) || (twoDigits && isOwn(tens))) return n;
    }
    return std::nullopt;
}

// --- Lessons ----------------------------------------------------------------------------

// The five kinds of drill of the championship mix, taken in turn.
struct MixShape {
    int digits;
    int rows;
    bool mental;
    int timeTargetSeconds;
};
constexpr MixShape kGrandMix[] = {{1, 5, false, 0}, {2, 5, false, 0}, {3, 6, false, 0}, {2, 4, true, 0}, {2, 4, false, 4}};

MoveSet complementMoves()
{
    MoveSet moves;
    for (const RuleType rule : {RuleType::smallFriendAdd, RuleType::smallFriendSub, RuleType::bigFriendAdd,
                                RuleType::bigFriendSub, RuleType::mixedFriendAdd, RuleType::mixedFriendSub})
        moves.add(movesOfRule(rule));
    return moves;
}

// Draws the drills of one lesson.
class LessonSource {
public:
    explicit LessonSource(const LessonModel &lesson) : _lesson(&lesson), _drills(lessonDrills(lesson))
    {
        if (_drills.kind == DrillKind::chain) {
            _drawers.emplace_back(ChainRequest{_drills.digits, _drills.rows, _drills.taught, _drills.own});
        } else if (_drills.kind == DrillKind::grandMix) {
            for (const MixShape &shape : kGrandMix)
                _drawers.emplace_back(ChainRequest{shape.digits, shape.rows, MoveSet::everything(),
                                                   shape.digits == 1 ? complementMoves() : MoveSet{}});
        }
    }

    [[nodiscard]] const LessonModel &lesson() const { return *_lesson; }
    [[nodiscard]] const LessonDrills &drills() const { return _drills; }
    // Only the clear frame to form: nothing an exam could ask.
    [[nodiscard]] bool formsOnlyZero() const
    {
        return _drills.kind == DrillKind::formNumber && _drills.ownDigits == std::vector<int>{0};
    }

    // The drill at position `index` of a batch (the mix takes its kinds in turn).
    [[nodiscard]] std::optional<Draft> draw(int index)
    {
        Draft draft;
        draft.idRule = _lesson->ruleType;
        draft.level = _lesson->levelNumber;
        QuestionModel &q = draft.question;
        if (_drills.kind == DrillKind::formNumber) {
            const auto n = drawNumberToForm(_drills.formDigits, _drills.ownDigits);
            if (!n) return std::nullopt;
            q = makeQuestion({*n}, _lesson->ruleType, 1, formingHint(*n));
            return draft;
        }
        const std::size_t which = _drills.kind == DrillKind::grandMix ? static_cast<std::size_t>(index) % _drawers.size() : 0;
        auto numbers = _drawers[which].draw();
        if (!numbers) return std::nullopt;
        int digits = _drills.digits;
        bool mental = _drills.mental;
        int timeTarget = _drills.timeTargetSeconds;
        if (_drills.kind == DrillKind::grandMix) {
            digits = kGrandMix[which].digits;
            mental = kGrandMix[which].mental;
            timeTarget = kGrandMix[which].timeTargetSeconds;
        }
        const std::size_t rows = numbers->size();
        Hint hint = !_drills.own.empty() ? (_lesson->ruleType == RuleType::directAddSub ? directHint()
                                                                                         : friendHint(*numbers, _lesson->ruleType))
                                         : multiDigitHint(digits, static_cast<int>(rows), _lesson->levelNumber,
                                                          _lesson->ruleType, mental);
        q = makeQuestion(std::move(*numbers), _lesson->ruleType, digits, std::move(hint));
        q.mental = mental;
        q.flashSeconds = _drills.flashSeconds;
        q.timeTargetSeconds = timeTarget;
        return draft;
    }

private:
    const LessonModel *_lesson;
    LessonDrills _drills;
    std::vector<ChainDrawer> _drawers;
};

int clampLevel(int level) { return std::clamp(level, 1, static_cast<int>(CurriculumData::getAllLevels().size())); }

// The sources of the catalogue's lessons, made once: each keeps what it learns about its
// lesson's drills across batches. Generation runs on the UI thread only.
std::map<const LessonModel *, LessonSource> &catalogueSources()
{
    static std::map<const LessonModel *, LessonSource> sources = [] {
        std::map<const LessonModel *, LessonSource> made;
        for (const LevelModel *model : CurriculumData::getAllLevels())
            for (const LessonModel &lesson : model->lessons) made.emplace(&lesson, LessonSource(lesson));
        return made;
    }();
    return sources;
}

// The lessons an exam or a level's drills may draw from: those of `from`..`to`, without a
// lesson that forms only the clear frame while any other is left.
std::vector<LessonSource *> lessonSources(int from, int to)
{
    std::vector<LessonSource *> sources;
    for (const LevelModel *model : CurriculumData::getAllLevels()) {
        if (model->levelNumber < from || model->levelNumber > to) continue;
        for (const LessonModel &lesson : model->lessons) sources.push_back(&catalogueSources().at(&lesson));
    }
    const bool others =
        std::any_of(sources.begin(), sources.end(), [](const LessonSource *s) { return !s->formsOnlyZero(); });
    if (others) std::erase_if(sources, [](const LessonSource *s) { return s->formsOnlyZero(); });
    return sources;
}

// --- By rule ----------------------------------------------------------------------------

struct Shape {
    int digits;
    int rows;
};

Shape defaultShape(int level, RuleType rule)
{
    switch (rule) {
    case RuleType::grandMastery: return {3, 6};
    case RuleType::mentalAnzan: return level >= 10 ? Shape{3, 6} : Shape{2, 5};
    case RuleType::speedMultiDigit:
    case RuleType::flashAnzan:
        if (level >= 10) return {3, 6};
        if (level == 9) return {2, 5};
        return {2, 4};
    default: return {1, 3};
    }
}

// One question of `rule`, shaped `digits` x `rows`; `taught` bounds the moves further.
class RuleSource {
public:
    RuleSource(int level, RuleType rule, int digits, int rows, const MoveSet &bound)
        : _level(level), _rule(rule), _digits(digits), _rows(rows), _drawer(request(rule, digits, rows, bound))
    {
    }

    [[nodiscard]] std::optional<Draft> draw()
    {
        auto numbers = _drawer.draw();
        if (!numbers) return std::nullopt;
        Draft draft;
        draft.idRule = _rule;
        draft.level = _level;
        // A chain asked as foundation is a chain of direct moves and is recorded so.
        const RuleType needed = _rule == RuleType::foundation ? RuleType::directAddSub : _rule;
        Hint hint;
        if (needed == RuleType::directAddSub)
            hint = _digits == 1 ? directHint() : multiDigitHint(_digits, _rows, _level, needed, false);
        else if (isSingleRodFamily(needed))
            hint = friendHint(*numbers, needed);
        else
            hint = multiDigitHint(_digits, _rows, _level, needed, needed == RuleType::mentalAnzan);
        draft.question = makeQuestion(std::move(*numbers), needed, _digits, std::move(hint));
        draft.question.rows = _rows;
        draft.question.mental = needed == RuleType::mentalAnzan;
        return draft;
    }

private:
    static ChainRequest request(RuleType rule, int digits, int rows, const MoveSet &bound)
    {
        ChainRequest r;
        r.digits = digits;
        r.rows = rows;
        const RuleType needed = rule == RuleType::foundation ? RuleType::directAddSub : rule;
        if (isSingleRodFamily(needed)) {
            r.own = movesOfRule(needed);
            r.taught = movesThroughRule(needed);
        }
        MoveSet limited;
        for (const MoveSkill &skill : r.taught.skills())
            if (bound.contains(skill)) limited.add(skill);
        r.taught = limited;
        return r;
    }

    int _level;
    RuleType _rule;
    int _digits;
    int _rows;
    ChainDrawer _drawer;
};

Draft formingDraft(std::int64_t n, int level, RuleType idRule)
{
    Draft draft;
    draft.idRule = idRule;
    draft.level = level;
    draft.question = makeQuestion({n}, RuleType::foundation, 1, formingHint(n));
    return draft;
}

// Numbers of one or two digits, the level-1 lessons' drills.
std::optional<Draft> drawAnyNumberToForm(int level, RuleType idRule)
{
    const auto n = drawNumberToForm({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (!n) return std::nullopt;
    return formingDraft(*n, level, idRule);
}

// --- Exams ------------------------------------------------------------------------------

// `count` positions over `sources` in proportion, in the sources' order.
void addInProportion(Batch &batch, const std::vector<LessonSource *> &sources, int count, bool mental)
{
    if (sources.empty()) return;
    const auto n = static_cast<long long>(sources.size());
    for (int j = 0; j < count; ++j) {
        LessonSource *source = sources[static_cast<std::size_t>(j * n / count)];
        batch.add([source, j, mental]() -> std::optional<Draft> {
            auto draft = source->draw(j);
            if (!draft) return draft;
            // The runner shows every row at once and decides by itself whether the
            // soroban is there.
            draft->question.mental = mental;
            draft->question.flashSeconds = 0.0;
            draft->question.timeTargetSeconds = 0;
            return draft;
        });
    }
}

void addAtRandom(Batch &batch, const std::vector<LessonSource *> &sources, int count, bool mental)
{
    if (sources.empty()) return;
    for (int j = 0; j < count; ++j) {
        batch.add([&sources, j, mental]() -> std::optional<Draft> {
            auto draft = pickFrom(sources)->draw(j);
            if (!draft) return draft;
            draft->question.mental = mental;
            draft->question.flashSeconds = 0.0;
            draft->question.timeTargetSeconds = 0;
            return draft;
        });
    }
}

void addShaped(Batch &batch, int count, int level, RuleType rule, Shape shape, bool mental)
{
    RuleSource source(level, rule, shape.digits, shape.rows, MoveSet::everything());
    for (int j = 0; j < count; ++j) {
        batch.add([&source, mental]() -> std::optional<Draft> {
            auto draft = source.draw();
            if (draft) draft->question.mental = mental;
            return draft;
        });
    }
}

// The first level whose lessons teach only shapes: every move is known from there on.
constexpr int kFirstShapeLevel = 7;

}  // namespace

std::vector<QuestionModel> QuestionGenerator::generateForLesson(const LessonModel &lesson, int count)
{
    // A lesson of the catalogue keeps its source; any other is planned from scratch.
    auto &known = catalogueSources();
    const auto found = known.find(&lesson);
    std::optional<LessonSource> own;
    LessonSource &source = found != known.end() ? found->second : own.emplace(lesson);
    if (source.drills().count) count = *source.drills().count;
    Batch batch;
    for (int i = 0; i < count; ++i) batch.add([&source, i] { return source.draw(i); });
    return batch.finish();
}

bool QuestionGenerator::isMentalExam(const ExamConfig &exam)
{
    return !exam.allowsAbacus && exam.levelNumber >= levelTeachingMentalWork();
}

std::vector<QuestionModel> QuestionGenerator::generateForExam(const ExamConfig &exam)
{
    Batch batch;
    const int count = exam.questionCount;
    if (count <= 0) return {};
    const int level = clampLevel(exam.levelNumber);
    const bool mental = isMentalExam(exam);
    const std::vector<LessonSource *> thisLevel = lessonSources(level, level);
    // Cumulative exams review from level 2 on once there is more than forming numbers.
    const std::vector<LessonSource *> allTaught = lessonSources(level >= 2 ? 2 : 1, level);

    if (mental) {
        if (level == levelTeachingMentalWork()) {
            std::vector<LessonSource *> still;
            for (LessonSource *s : thisLevel)
                if (s->drills().mental && s->drills().flashSeconds == 0.0) still.push_back(s);
            addInProportion(batch, still.empty() ? thisLevel : still, count, true);
        } else {
            addShaped(batch, count, level, RuleType::mentalAnzan, {2, 4}, true);
        }
        return batch.finish();
    }

    switch (exam.type) {
    case ExamType::lessonTest:
    case ExamType::skillMasteryTest:
    case ExamType::levelFinalExam:
        addInProportion(batch, thisLevel, count, false);
        break;
    case ExamType::weeklyProgressExam: {
        // Two thirds on this level, a third reviewing the levels before it.
        const std::vector<LessonSource *> before = lessonSources(level > 2 ? 2 : 1, level - 1);
        const int review = before.empty() ? 0 : count / 3;
        addInProportion(batch, thisLevel, count - review, false);
        addAtRandom(batch, before, review, false);
        break;
    }
    case ExamType::monthlyComprehensiveExam:
        addInProportion(batch, allTaught, count, false);
        break;
    case ExamType::speedSprintExam:
        if (level < kFirstShapeLevel)
            addInProportion(batch, thisLevel, count, false);
        else
            addShaped(batch, count, level, RuleType::speedMultiDigit, level >= 9 ? Shape{3, 4} : Shape{2, 4}, false);
        break;
    case ExamType::mentalMathAnzanExam:
        // Before the mental lessons the soroban is still in hand: the level's own drills.
        addInProportion(batch, thisLevel, count, false);
        break;
    case ExamType::competitionQualifierExam:
    case ExamType::championshipSimulationExam:
        if (level < kFirstShapeLevel) {
            addInProportion(batch, allTaught, count, false);
        } else {
            const Shape shape = level >= 10 ? Shape{3, 6} : (level == 9 ? Shape{3, 5} : Shape{2, 5});
            addShaped(batch, count, level, RuleType::grandMastery, shape, false);
        }
        break;
    }
    return batch.finish();
}

std::vector<QuestionModel> QuestionGenerator::generateForLevel(int count, int level, RuleType rule,
                                                               std::optional<int> customDigits,
                                                               std::optional<int> customRows)
{
    if (count <= 0) return {};
    level = clampLevel(level);
    Batch batch;
    if (rule == RuleType::foundation) {
        for (int i = 0; i < count; ++i) batch.add([level] { return drawAnyNumberToForm(level, RuleType::foundation); });
        return batch.finish();
    }
    const std::optional<int> taughtAt = levelTeachingRule(rule);
    if (taughtAt && *taughtAt <= level) {
        const Shape defaults = defaultShape(level, rule);
        RuleSource source(level, rule, customDigits.value_or(defaults.digits), customRows.value_or(defaults.rows),
                          movesTaughtByLevel(level));
        for (int i = 0; i < count; ++i) batch.add([&source] { return source.draw(); });
        return batch.finish();
    }
    // The rule comes later in the curriculum: the level's own lessons instead.
    const std::vector<LessonSource *> sources = lessonSources(level, level);
    for (int i = 0; i < count; ++i) {
        batch.add([&sources, i] {
            auto draft = pickFrom(sources)->draw(i);
            if (draft) draft->question.flashSeconds = 0.0;
            return draft;
        });
    }
    return batch.finish();
}

std::vector<QuestionModel> QuestionGenerator::generateQuestions(int count, int level, RuleType rule,
                                                                std::optional<int> customDigits,
                                                                std::optional<int> customRows,
                                                                std::optional<int> /*customTimeTarget*/)
{
    if (count <= 0) return {};
    Batch batch;
    const Shape defaults = defaultShape(level, rule);
    const int digits = customDigits.value_or(defaults.digits);
    const int rows = customRows.value_or(defaults.rows);
    if (rule == RuleType::foundation && rows <= 1) {
        for (int i = 0; i < count; ++i) batch.add([level] { return drawAnyNumberToForm(level, RuleType::foundation); });
        return batch.finish();
    }
    RuleSource source(level, rule, digits, rows, MoveSet::everything());
    for (int i = 0; i < count; ++i) batch.add([&source] { return source.draw(); });
    return batch.finish();
}

// Repeats the drawn numbers but not the ids, whose last part comes from the clock. Another
// standard library may give other numbers for the same seed, since the algorithm of
// uniform_int_distribution is not fixed.
void QuestionGenerator::seedForTesting(std::uint64_t seed) { rng().seed(seed); }

}  // namespace tessaro
