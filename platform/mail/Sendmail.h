// The local sendmail-compatible program that delivers mail written inside the app, run with
// fixed arguments and the message on its standard input, never through a shell.
#pragma once

#include <foundation/ScopedReplacement.h>

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mail {

// The program's path: /usr/sbin/sendmail, or what a test put in force.
QString sendmailProgram();
// Whether that program exists and may be run.
bool sendmailIsConfigured();

// Puts another program in force for its own lifetime (tests).
class ScopedSendmailProgram : public foundation::ScopedReplacement<QString> {
public:
    explicit ScopedSendmailProgram(QString program);
};

// One delivery: "sendmail -t -oi" reads the recipients from the message's headers. The
// outcome comes once, on the main thread: none when delivered, else why not. Destroying the
// delivery before then stops the program and reports nothing.
class SendmailDelivery {
public:
    using Done = std::function<void(std::optional<QString> failure)>;

    // How long the program may take before the delivery counts as failed.
    static constexpr int kTimeoutMs = 60'000;

    SendmailDelivery(const QByteArray& message, Done done);
    ~SendmailDelivery();
    SendmailDelivery(const SendmailDelivery&) = delete;
    SendmailDelivery& operator=(const SendmailDelivery&) = delete;

private:
    void finish(std::optional<QString> failure);

    Done done_;
    std::unique_ptr<QProcess> process_;
    QObject context_; // ends the timer's and the process's handlers with this object
    bool finished_ = false;
};

} // namespace mail
