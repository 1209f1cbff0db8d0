#pragma once

#include <QWidget>

namespace tessaro {

// A correct move beside a common mistake, with texts the screen gives in both languages.
class CorrectVsWrongWidget : public QWidget {
    Q_OBJECT
public:
    CorrectVsWrongWidget(const QString &correctTitleAr, const QString &correctTitleEn,
                         const QString &correctExplanationAr, const QString &correctExplanationEn,
                         const QString &wrongTitleAr, const QString &wrongTitleEn, const QString &wrongExplanationAr,
                         const QString &wrongExplanationEn, QWidget *parent = nullptr);
};

}  // namespace tessaro
