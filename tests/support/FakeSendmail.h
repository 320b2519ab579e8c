// A sendmail-compatible program for a test's scope: a shell script that writes its arguments
// and the message it reads to files, then exits with the status the test chose. It is put in
// force as the composer's program for the object's lifetime.
#pragma once

#include <support/TemporaryDirectory.h>

#include <mail/Sendmail.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class FakeSendmail {
public:
    // With hang, the program becomes a minute's sleep and never reads the message.
    explicit FakeSendmail(int exitStatus = 0, bool hang = false)
        : program_(directory_.write("sendmail",
            "#!/bin/sh\n" + std::string(hang ? "exec sleep 60\n" : "") + "printf '%s\\n' \"$@\" > \""
                + (directory_.path() / "arguments").string() + "\"\ncat > \"" + (directory_.path() / "message").string()
                + "\"\necho 'refused by the test' >&2\nexit " + std::to_string(exitStatus) + "\n"))
    {
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
        scope_ = std::make_unique<mail::ScopedSendmailProgram>(QString::fromStdString(program_.string()));
    }

    QByteArray arguments() const { return read("arguments"); }
    QByteArray message() const { return read("message"); }
    bool ran() const { return std::filesystem::exists(directory_.path() / "arguments"); }

private:
    QByteArray read(const char* name) const
    {
        QFile file(QString::fromStdString((directory_.path() / name).string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TemporaryDirectory directory_;
    std::filesystem::path program_;
    std::unique_ptr<mail::ScopedSendmailProgram> scope_;
};

} // namespace testsupport
