/*
 * Writes a mail's headers and body as bytes. Header values pass through oneLine() first, so line
 * breaks are gone before a subject is judged or encoded; the body keeps its lines.
 */
#include <mail/MailMessage.h>

#include <QRegularExpression>

namespace mail {
namespace {

QString oneLine(QString value)
{
    // A run of breaks becomes one space: "a\r\n\r\nb" gives "a b".
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    return value.replace(lineBreaks, QStringLiteral(" ")).trimmed();
}

// Control characters other than tab count as not ASCII, which sends a subject holding one to
// base64.
bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != QLatin1Char('\t')))
            return false;
    return true;
}

QByteArray encodedSubject(const QString& subject)
{
    if (isAscii(subject))
        return subject.toLatin1();
    return QByteArrayLiteral("=?UTF-8?B?") + subject.toUtf8().toBase64() + QByteArrayLiteral("?=");
}

} // namespace

QStringList recipientsFromField(const QString& field)
{
    QStringList recipients;
    for (const QString& part : field.split(QLatin1Char(',')))
        if (const QString address = oneLine(part); !address.isEmpty())
            recipients.append(address);
    return recipients;
}

QByteArray composeMessage(const MailMessage& message)
{
    QStringList recipients;
    // The struct's list can be filled without recipientsFromField(), so blanks and line breaks are
    // removed here too.
    for (const QString& recipient : message.toRecipients)
        if (const QString address = oneLine(recipient); !address.isEmpty())
            recipients.append(address);
    QByteArray bytes;
    bytes += "To: " + recipients.join(QStringLiteral(", ")).toUtf8() + "\n";
    bytes += "Subject: " + encodedSubject(oneLine(message.subject)) + "\n";
    bytes += "MIME-Version: 1.0\n";
    bytes += "Content-Type: text/plain; charset=UTF-8\n";
    bytes += "Content-Transfer-Encoding: 8bit\n";
    bytes += "\n";
    QString body = message.body;
    // The headers end in a bare LF, so the body's line ends are made to match.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bytes += body.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += "\n";
    return bytes;
}

} // namespace mail
