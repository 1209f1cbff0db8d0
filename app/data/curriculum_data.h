#pragma once

#include <vector>

#include "domain/models/curriculum_models.h"

namespace tessaro {

// The built-in, read-only catalogue of ten levels and 52 lessons.
class CurriculumData {
public:
    CurriculumData() = delete;

    // The ten levels in order of level number. The levels live for the whole run and are
    // the same objects on every call, so callers may keep pointers to them and compare
    // levels, lessons, examples and guides by address.
    [[nodiscard]] static std::vector<const LevelModel *> getAllLevels();
};

}  // namespace tessaro
