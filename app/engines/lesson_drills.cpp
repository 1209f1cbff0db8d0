#include "engines/lesson_drills.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "data/curriculum_data.h"

namespace tessaro {

namespace {

// The last level that teaches single-rod moves; from the next one on every move is known
// and the lessons teach shapes: more digits, more rows, speed, work in the head.
constexpr int kLastMoveLevel = 6;

// The signed moves a label names before any "=": "+9 = -1 + 10" names +9,
// "Direct (+6..9, -6..9)" names +6..+9 and -6..-9.
std::vector<int> changesNamedBy(std::string_view label)
{
    label = label.substr(0, label.find('='));
    std::vector<int> changes;
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        const char sign = label[i];
        if ((sign != '+' && sign != '-') || !std::isdigit(static_cast<unsigned char>(label[i + 1]))) continue;
        const int from = label[i + 1] - '0';
        int to = from;
        if (i + 4 < label.size() && label.substr(i + 2, 2) == ".." &&
            std::isdigit(static_cast<unsigned char>(label[i + 4])))
            to = label[i + 4] - '0';
        for (int n = from; n <= to; ++n) changes.push_back(sign == '+' ? n : -n);
    }
    return changes;
}

// The digits a foundation label names: "1, 2, 3, 4", "Zero Position (0)".
std::vector<int> digitsNamedBy(std::string_view label)
{
    std::vector<int> digits;
    for (const char ch : label)
        if (std::isdigit(static_cast<unsigned char>(ch))) digits.push_back(ch - '0');
    return digits;
}

MoveSet ownMoves(const LessonModel &lesson)
{
    MoveSet own;
    if (lesson.levelNumber < 2 || lesson.levelNumber > kLastMoveLevel) return own;
    for (const int change : changesNamedBy(lesson.formulaLabel)) own.add({lesson.ruleType, change});
    return own;
}

// The shapes of the lessons past the single-rod moves, as their labels and subtitles
// state them.
struct ShapeRow {
    const char *id;
    DrillKind kind;
    int digits;
    int rows;
    bool mental;
    double flashSeconds;
    int timeTargetSeconds;
    std::optional<int> count;
};

constexpr ShapeRow kShapes[] = {
    {"l7_1", DrillKind::chain, 2, 5, false, 0.0, 0, {}},       // "2-Digits x 5 Rows"
    {"l7_2", DrillKind::chain, 3, 4, false, 0.0, 0, {}},       // "3-Digits x 4 Rows"
    {"l7_3", DrillKind::chain, 2, 4, false, 0.0, 4, {}},       // "Speed Sprint"
    {"l8_1", DrillKind::chain, 1, 3, true, 0.0, 0, {}},        // "Mental Visualization", as 4 + 5 - 2
    {"l8_2", DrillKind::chain, 2, 3, true, 0.0, 0, {}},        // "Air Soroban 2-Digits"
    {"l8_3", DrillKind::chain, 1, 5, true, 0.8, 0, {}},        // "Flash Speed (0.8s)"
    {"l9_1", DrillKind::chain, 3, 8, true, 0.0, 0, {}},        // "3-Digits x 8 Rows"
    {"l9_2", DrillKind::chain, 2, 5, false, 0.0, 0, 50},       // "Marathon 50 Questions"
    {"l10_1", DrillKind::grandMix, 3, 6, false, 0.0, 0, {}},   // "Championship Grand Mix"
    {"l10_2", DrillKind::chain, 3, 6, false, 0.0, 0, {}},      // "Grand Master Crown"
};

}  // namespace

MoveSkill skillOf(const BeadMove &move) { return {ruleOfMove(move), move.change}; }

MoveSet MoveSet::everything()
{
    MoveSet all;
    all._bits.set();
    // A rod never takes 0.
    for (int family = 0; family < kFamilies; ++family) all._bits.reset(static_cast<std::size_t>(family * kChanges + 9));
    return all;
}

std::optional<std::size_t> MoveSet::indexOf(MoveSkill skill)
{
    const int family = static_cast<int>(skill.rule) - static_cast<int>(RuleType::directAddSub);
    if (family < 0 || family >= kFamilies || skill.change == 0 || skill.change < -9 || skill.change > 9)
        return std::nullopt;
    return static_cast<std::size_t>(family * kChanges + skill.change + 9);
}

void MoveSet::add(MoveSkill skill)
{
    if (const auto index = indexOf(skill)) _bits.set(*index);
}

void MoveSet::add(const MoveSet &other) { _bits |= other._bits; }

bool MoveSet::contains(MoveSkill skill) const
{
    const auto index = indexOf(skill);
    return index && _bits.test(*index);
}

bool MoveSet::allows(const std::vector<BeadMove> &moves) const
{
    return std::all_of(moves.begin(), moves.end(), [this](const BeadMove &m) { return contains(skillOf(m)); });
}

bool MoveSet::meets(const std::vector<BeadMove> &moves) const
{
    return std::any_of(moves.begin(), moves.end(), [this](const BeadMove &m) { return contains(skillOf(m)); });
}

std::vector<MoveSkill> MoveSet::skills() const
{
    std::vector<MoveSkill> out;
    for (int family = 0; family < kFamilies; ++family) {
        for (int change = -9; change <= 9; ++change) {
            const MoveSkill skill{static_cast<RuleType>(family + static_cast<int>(RuleType::directAddSub)), change};
            if (contains(skill)) out.push_back(skill);
        }
    }
    return out;
}

LessonDrills lessonDrills(const LessonModel &lesson)
{
    LessonDrills drills;
    if (lesson.levelNumber <= 1) {
        drills.kind = DrillKind::formNumber;
        drills.rows = 1;
        drills.ownDigits = digitsNamedBy(lesson.formulaLabel);
        // Zero is every rod's rest; each lesson adds the digits it names to those before.
        drills.formDigits = {0};
        for (const LevelModel *level : CurriculumData::getAllLevels()) {
            if (level->levelNumber != 1) continue;
            for (const LessonModel &earlier : level->lessons) {
                if (earlier.lessonIndex > lesson.lessonIndex) break;
                for (const int d : digitsNamedBy(earlier.formulaLabel))
                    if (std::find(drills.formDigits.begin(), drills.formDigits.end(), d) == drills.formDigits.end())
                        drills.formDigits.push_back(d);
            }
        }
        std::sort(drills.formDigits.begin(), drills.formDigits.end());
        return drills;
    }
    if (lesson.levelNumber <= kLastMoveLevel) {
        drills.own = ownMoves(lesson);
        for (const LevelModel *level : CurriculumData::getAllLevels()) {
            if (level->levelNumber > lesson.levelNumber) break;
            for (const LessonModel &earlier : level->lessons) {
                if (level->levelNumber == lesson.levelNumber && earlier.lessonIndex > lesson.lessonIndex) break;
                drills.taught.add(ownMoves(earlier));
            }
        }
        return drills;
    }
    drills.taught = MoveSet::everything();
    for (const ShapeRow &row : kShapes) {
        if (lesson.id != row.id) continue;
        drills.kind = row.kind;
        drills.digits = row.digits;
        drills.rows = row.rows;
        drills.mental = row.mental;
        drills.flashSeconds = row.flashSeconds;
        drills.timeTargetSeconds = row.timeTargetSeconds;
        drills.count = row.count;
        return drills;
    }
    // A lesson past the move levels that the table does not know drills the level's
    // usual multi-digit chain.
    drills.digits = lesson.levelNumber >= 9 ? 3 : 2;
    drills.rows = lesson.levelNumber >= 9 ? 6 : 4;
    return drills;
}

MoveSet movesTaughtByLevel(int level)
{
    MoveSet taught;
    for (const LevelModel *model : CurriculumData::getAllLevels()) {
        if (model->levelNumber > level) break;
        for (const LessonModel &lesson : model->lessons) taught.add(lessonDrills(lesson).taught);
    }
    return taught;
}

MoveSet movesOfRule(RuleType rule)
{
    MoveSet moves;
    for (int change = -9; change <= 9; ++change) moves.add({rule, change});
    return moves;
}

int levelTeachingMentalWork()
{
    for (const LevelModel *model : CurriculumData::getAllLevels())
        for (const LessonModel &lesson : model->lessons)
            if (lessonDrills(lesson).mental) return model->levelNumber;
    return 0;
}

}  // namespace tessaro
