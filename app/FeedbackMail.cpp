/*
 * Builds the link by plain joining, so the subject must already be percent-encoded when it gets
 * here.
 */
#include <app/FeedbackMail.h>

#include <movara/BuildSettings.h>

namespace movara {

QString feedbackAddress()
{
    return QString::fromUtf8(
        settings::kFeedbackAddress.data(), static_cast<qsizetype>(settings::kFeedbackAddress.size()));
}

QUrl feedbackMailLink()
{
    return QUrl(QStringLiteral("mailto:") + feedbackAddress() + QStringLiteral("?subject=") + kFeedbackLinkSubject);
}

} // namespace movara
