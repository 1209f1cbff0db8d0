#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "domain/models/exam_model.h"

namespace tessaro {

// A compact binary form of one exam result with its answer records, as the database
// keeps each exam of the history in its own row. Decoding gives exactly what decoding the
// exam's JSON gives: dates by their fields (or, in records of the first format, as their
// stored ISO text), real numbers bit for bit.
//
// A decoded exam keeps its answers in their packed form (see AttemptRecords) after
// checking them whole: a long history loads without building every answer, and damage
// shows at decoding, never at the first look.
namespace exam_record_codec {

// Thrown for bytes that are not an exam written by encode(); the message says why.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[nodiscard]] std::string encode(const ExamResult &exam);
[[nodiscard]] ExamResult decode(std::string_view bytes);

// The answers alone, in the packed form encode() writes after an exam's own fields.
void packAttempts(const std::vector<AttemptRecord> &attempts, std::string &out);
// Checks packed answers through to their end and returns how many there are.
[[nodiscard]] std::size_t checkAttempts(std::string_view packed);
[[nodiscard]] std::vector<AttemptRecord> unpackAttempts(std::string_view packed);

}  // namespace exam_record_codec
}  // namespace tessaro
