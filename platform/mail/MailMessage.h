// A plain-text mail as the composer sends it: recipients, subject and body, written out as
// an RFC 5322 message in UTF-8 for the sendmail program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mail {

struct MailMessage {
    QStringList toRecipients;
    QString subject;
    QString body;
};

// The recipients of a "To" field: the addresses between its commas, trimmed, blanks left out.
QStringList recipientsFromField(const QString& field);

// The message's bytes. Header values are kept on one line (line breaks become spaces, so
// that no text can add a header); a subject that is not ASCII is an RFC 2047 encoded word.
QByteArray composeMessage(const MailMessage& message);

} // namespace mail
