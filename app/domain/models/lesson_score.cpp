#include "domain/models/lesson_score.h"

namespace tessaro {

int LessonScore::percent() const
{
    if (total <= 0) return 0;
    // Whole numbers throughout, so 9 of 10 is exactly 90 and halves go up.
    return (200 * right + total) / (2 * total);
}

bool LessonScore::isMastered(int gatePercent) const
{
    // Compared on the counts, not on the rounded percent: 8.95 of 10 right is not 90 %.
    return total > 0 && answered >= total && 100 * right >= gatePercent * total;
}

}  // namespace tessaro
