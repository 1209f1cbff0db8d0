/*
 * Assembles the course's ten levels, with their titles, descriptions and pass marks, around lesson
 * lists that come from one function per level. The data moves in one direction: the level table is
 * built, each level's lessons are then stamped with their identity, and the finished vector is
 * frozen in a function-local static. Callers get pointers into that static vector, so stamping has
 * to be finished before the first pointer is handed out. Nothing sorts or checks the levels, so
 * the order and numbers written in the table are what callers see.
 */
#include "data/curriculum_data.h"

#include <string>

#include "data/curriculum_lessons.h"

namespace tessaro {

namespace {

using namespace curriculum_detail;

// Gives every lesson of the level its id, the level's number and its position, from where
// it sits in the table.
void placeLessons(LevelModel &level)
{
    // An empty lesson list skips the loop and leaves the level as it is.
    for (std::size_t index = 0; index < level.lessons.size(); ++index) {
        LessonModel &lesson = level.lessons[index];
        // For level 7 and index 1 these lines build "l7_2". The underscore keeps the two numbers
        // apart: without it, level 1 lesson 11 and level 11 lesson 1 would both give "l111".
        lesson.id = 'l' + std::to_string(level.levelNumber);
        lesson.id += '_';
        // The id counts from 1 but lessonIndex counts from 0, so "l7_2" has lessonIndex 1.
        // Inserting or moving a lesson renumbers those after it, and their ids change too.
        lesson.id += std::to_string(index + 1);
        lesson.levelNumber = level.levelNumber;
        lesson.lessonIndex = static_cast<int>(index);
    }
}

// Works in two passes: first the whole table, then the stamping, because the lesson functions
// return lessons without ids or positions. The result is returned by value and becomes the static
// vector in catalogue().
std::vector<LevelModel> buildCatalogue()
{
    // The fields must stay in the order LevelModel declares them, as designated initialisers
    // require. levelNumber is typed by hand and goes into the lesson ids, so two levels sharing a
    // number would produce the same ids. masteryPercent is 85 up to level 8, then 90 and 95.
    std::vector<LevelModel> levels = {
        {
            .levelNumber = 1,
            .titleAr = "المستوى 1: التأسيس الشامل للعداد",
            .titleEn = "Level 1: Abacus Foundation",
            .descriptionAr = "التعرف على أجزاء العداد، مسك الأصابع الصحيح، تصفير العداد، وتمثيل الأرقام 1 إلى 99.",
            .descriptionEn = "Abacus anatomy, correct finger mechanics, zeroing/clearing, and forming numbers 1 to 99.",
            .lessons = foundationLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 2,
            .titleAr = "المستوى 2: العمليات المباشرة البسيطة",
            .titleEn = "Level 2: Basic Direct Operations",
            .descriptionAr = "الجمع والطرح المباشر على عمود الآحاد والعشرات بدون الحاجة لقواعد مساعدة.",
            .descriptionEn = "Direct addition and subtraction on units and tens columns without formulas.",
            .lessons = directMoveLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 3,
            .titleAr = "المستوى 3: الأصدقاء الصغار (مكملات العدد 5)",
            .titleEn = "Level 3: Small Friends (Complements of 5)",
            .descriptionAr = "قواعد الجمع والطرح بمساعدة العدد 5 (+4, +3, +2, +1 و -4, -3, -2, -1).",
            .descriptionEn = "Addition & subtraction complements of 5 (+4..1 and -4..1 formulas).",
            .lessons = smallFriendLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 4,
            .titleAr = "المستوى 4: الأصدقاء الكبار - الجمع (مكملات الـ 10)",
            .titleEn = "Level 4: Big Friends Addition (Complements of 10)",
            .descriptionAr = "قواعد الجمع بمساعدة العدد 10 مع ترحيل خانة العشرات (+9 إلى +1).",
            .descriptionEn = "Addition complements of 10 with carrying to tens column (+9 to +1).",
            .lessons = bigFriendAdditionLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 5,
            .titleAr = "المستوى 5: الأصدقاء الكبار - الطرح (الاستلاف من الـ 10)",
            .titleEn = "Level 5: Big Friends Subtraction (Borrowing from 10)",
            .descriptionAr = "قواعد الطرح بالاستلاف من خانة العشرات (-9 إلى -1).",
            .descriptionEn = "Subtraction complements of 10 with borrowing from tens (-9 to -1).",
            .lessons = bigFriendSubtractionLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 6,
            .titleAr = "المستوى 6: العائلة المركبة (القواعد المشتركة)",
            .titleEn = "Level 6: Intermediate B (Mixed Friends)",
            .descriptionAr = "دمج قواعد الصديق الصغير والكبير في حركة مركبة واحدة (+6..9 و -6..9).",
            .descriptionEn = "Combining small and big friends simultaneously (+6..9 and -6..9).",
            .lessons = mixedFriendLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 7,
            .titleAr = "المستوى 7: السرعة والأرقام المتعددة",
            .titleEn = "Level 7: Higher A (Speed & Multi-digit)",
            .descriptionAr = "حساب الأعداد من خانتين وثلاث خانات بسرعات قياسية وتدريبات سلاسل متتالية.",
            .descriptionEn = "2-3 digit multi-row calculations at high speed with rhythmic precision.",
            .lessons = speedLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 8,
            .titleAr = "المستوى 8: الحساب الذهني والتخيل (أنزان)",
            .titleEn = "Level 8: Advanced (Mental Math / Anzan)",
            .descriptionAr = "إغلاق العينين أو التركيز الذهني لتحريك خرزات العداد التخيلي في الذاكرة.",
            .descriptionEn = "Visualizing Soroban beads in working memory without physical touch.",
            .lessons = mentalLessons(),
            .masteryPercent = 85,
        },
        {
            .levelNumber = 9,
            .titleAr = "المستوى 9: الإتقان العالي والسرعة الخارقة",
            .titleEn = "Level 9: Grand A (High-Speed Mastery)",
            .descriptionAr = "سلاسل حسابية معقدة متعددة الخانات بسرعة البرق وإتقان الحساب السمعي.",
            .descriptionEn = "High-speed complex multi-digit chains and rapid auditory calculation.",
            .lessons = grandSpeedLessons(),
            .masteryPercent = 90,
        },
        {
            .levelNumber = 10,
            .titleAr = "المستوى 10: مستوى أبطال العالم",
            .titleEn = "Level 10: Grand B (Championship Mastery)",
            .descriptionAr = "محاكاة كاملة لمسابقات البطولات العالمية، قوة التحمل، والدقة المطلقة.",
            .descriptionEn = "Full championship tournament simulation, endurance, and elite mastery.",
            .lessons = championshipLessons(),
            .masteryPercent = 95,
        },
    };
    // The loop takes a non-const reference because a copy would be stamped and thrown away,
    // leaving the stored lessons without ids.
    for (LevelModel &level : levels) {
        placeLessons(level);
    }
    return levels;
}

// Built on first use rather than at static initialisation, so that other static objects
// may read the catalogue safely; never changed afterwards.
const std::vector<LevelModel> &catalogue()
{
    // The language guarantees that this initialisation runs once even when several threads arrive
    // together; the others wait for it. As the vector is const, it cannot grow and move its
    // elements, which keeps addresses into it valid.
    static const std::vector<LevelModel> levels = buildCatalogue();
    return levels;
}

}  // namespace

// Makes a new vector of pointers on each call. The caller may sort or trim that vector freely,
// since only the pointers are its own and the levels stay with the catalogue.
std::vector<const LevelModel *> CurriculumData::getAllLevels()
{
    // This must stay a reference: a local copy would be destroyed on return and leave every
    // pointer in the result dangling.
    const std::vector<LevelModel> &levels = catalogue();
    std::vector<const LevelModel *> result;
    result.reserve(levels.size());
    // Iterating by reference makes &level the address of the stored element rather than of a loop
    // variable.
    for (const LevelModel &level : levels) {
        result.push_back(&level);
    }
    return result;
}

}  // namespace tessaro
