#pragma once

// The end of the curriculum: the card the exam report shows when the last level's final
// exam is passed, and the certificate page printed from it.

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QString>

#include "domain/models/exam_model.h"

class QWidget;

namespace tessaro {

struct UserProfile;

// "You have graduated!" with what stays open, and a button that prints the certificate.
[[nodiscard]] QWidget *buildGraduationCard(std::function<void()> onPrintCertificate);

// One A4 page in the current language: whose certificate, what was completed, the final
// exam's accuracy and its date. Empty when the PDF could not be made.
[[nodiscard]] QByteArray renderCertificatePdf(const UserProfile &profile, const ExamResult &result,
                                              const QString &fontPath);
[[nodiscard]] QString certificateFileName(std::int64_t milliseconds);

}  // namespace tessaro
