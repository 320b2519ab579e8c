// The feedback mail's fixed parts: its one recipient (a build-time setting), the composer's
// subject and the "mailto:" link used where the composer cannot send.
#pragma once

#include <QString>
#include <QUrl>

namespace movara {

inline const QString kFeedbackSubject = QStringLiteral("Feedback: Movara TV iOS 1.3");
// The same words without the colon, each blank written as %20.
inline const QString kFeedbackLinkSubject = QStringLiteral("Feedback%20Movara%20TV%20iOS%201.3");

QString feedbackAddress();
// "mailto:" + the address + "?subject=" + the link subject.
QUrl feedbackMailLink();

} // namespace movara
