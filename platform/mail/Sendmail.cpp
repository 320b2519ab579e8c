/*
 * Hands one message to the mail program through QProcess and reports the outcome through finish().
 * A failed start, an exit and the timeout all lead there, and the first to arrive wins. The
 * program's path is held in one static string that ScopedSendmailProgram can replace.
 */
#include <mail/Sendmail.h>

#include <QFileInfo>
#include <QTimer>

namespace mail {
namespace {

QString& programInForce()
{
    static QString program = QStringLiteral("/usr/sbin/sendmail");
    return program;
}

} // namespace

QString sendmailProgram()
{
    return programInForce();
}

bool sendmailIsConfigured()
{
    const QFileInfo program(sendmailProgram());
    return program.isFile() && program.isExecutable();
}

ScopedSendmailProgram::ScopedSendmailProgram(QString program)
    : ScopedReplacement(programInForce(), std::move(program))
{ }

SendmailDelivery::SendmailDelivery(const QByteArray& message, Done done)
    : done_(std::move(done))
    , process_(std::make_unique<QProcess>())
{
    // Merged so that readAll() below also has what the program wrote to standard error.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Queued: a program that cannot start says so inside start(), before the caller holds us.
    QObject::connect(
        process_.get(), &QProcess::errorOccurred, &context_,
        [this](QProcess::ProcessError error) {
            // Other errors are passed over here: a crash also emits finished(), which reports it.
            if (error == QProcess::FailedToStart)
                finish(QStringLiteral("The mail program could not be started: ") + process_->errorString());
        },
        Qt::QueuedConnection);
    QObject::connect(process_.get(), &QProcess::finished, &context_, [this](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit)
            finish(QStringLiteral("The mail program stopped unexpectedly."));
        else if (exitCode != 0)
            finish(QStringLiteral("The mail program refused the message (%1): %2")
                       .arg(exitCode)
                       .arg(QString::fromLocal8Bit(process_->readAll()).trimmed()));
        else
            finish(std::nullopt);
    });
    QTimer::singleShot(
        kTimeoutMs, &context_, [this] { finish(QStringLiteral("The mail program did not finish in time.")); });
    process_->start(sendmailProgram(), {QStringLiteral("-t"), QStringLiteral("-oi")});
    process_->write(message);
    // The program sees the end of its input only once this channel closes; QProcess first writes
    // out what is still pending.
    process_->closeWriteChannel();
}

SendmailDelivery::~SendmailDelivery()
{
    context_.disconnect();
    // Disconnected before the kill, so that the finished() it causes reaches no handler.
    process_->disconnect();
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(1000);
    }
}

void SendmailDelivery::finish(std::optional<QString> failure)
{
    if (finished_)
        return;
    // Set before the kill, so that the exit it causes, or the timer firing later, finds the
    // outcome already given.
    finished_ = true;
    if (process_->state() != QProcess::NotRunning)
        process_->kill();
    // The caller may end the delivery from inside its handler: nothing of it is used after.
    const Done done = std::move(done_);
    done(std::move(failure));
}

} // namespace mail
