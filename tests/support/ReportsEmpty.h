#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A regular file that says it is empty and yet holds `bytes`: the environment of a child process, which
// the system shows as /proc/PID/environ with a size of 0. Each string of an environment ends with a zero
// byte, so `bytes` must end with one; any bytes before it can be held.
class ReportsEmpty {
public:
    explicit ReportsEmpty(const QByteArray& bytes) {
        if (!bytes.endsWith('\0')) {
            return;
        }
        std::vector<QByteArray> strings;
        for (const QByteArray& part : bytes.chopped(1).split('\0')) {
            strings.push_back(part);
        }
        std::vector<char*> environment;
        for (QByteArray& string : strings) {
            environment.push_back(string.data());
        }
        environment.push_back(nullptr);
        int started[2];
        if (::pipe2(started, O_CLOEXEC) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(started[0]);
            char sleep[] = "sleep";
            char seconds[] = "600";
            char* arguments[] = {sleep, seconds, nullptr};
            ::execve("/bin/sleep", arguments, environment.data());
            ::_exit(127);
        }
        ::close(started[1]);
        // The pipe closes when the child has its new environment.
        char byte = 0;
        while (child_ > 0 && ::read(started[0], &byte, 1) > 0) {
        }
        ::close(started[0]);
        path_ = QStringLiteral("/proc/%1/environ").arg(child_);
        struct stat status {};
        QFile file(path_);
        made_ = child_ > 0 && ::waitpid(child_, nullptr, WNOHANG) == 0 &&
                ::stat(QFile::encodeName(path_).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
                status.st_size == 0 && file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
    }
    ~ReportsEmpty() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    ReportsEmpty(const ReportsEmpty&) = delete;
    ReportsEmpty& operator=(const ReportsEmpty&) = delete;

    // False where the system shows no such file (no /proc), and the test is skipped.
    bool Made() const { return made_; }
    const QString& Path() const { return path_; }

private:
    pid_t child_ = -1;
    QString path_;
    bool made_ = false;
};
