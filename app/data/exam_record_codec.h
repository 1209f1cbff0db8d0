#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "domain/models/exam_model.h"

namespace tessaro {

// A compact binary form of one exam result with its answer records, as the database
// keeps each exam of the history in its own row. Decoding gives exactly what decoding the
// exam's JSON gives: dates travel as their stored ISO text, real numbers bit for bit.
namespace exam_record_codec {

// Thrown for bytes that are not an exam written by encode(); the message says why.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] std::string encode(const ExamResult &exam);
[[nodiscard]] ExamResult decode(std::string_view bytes);

}  // namespace exam_record_codec
}  // namespace tessaro
