#pragma once

#include <QString>

// Tells a second running copy of the program that a list is open in this one. The lock is advisory: a list
// is opened whether or not another copy holds it, and the user is only warned.
// It is an flock on a small file of its own in the user's runtime folder, named after the list's full path,
// so that a save, which puts a new file in the list's place, keeps it; the system lets it go when the copy
// closes the list, ends or dies.
class ListLock {
public:
    ListLock() = default;
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    ~ListLock();

    // Holds the list at `path` from now on, letting go of the one held before. False when another copy of
    // the program holds it already (this copy then holds no list).
    bool Take(const QString& path);
    void Release();
    bool Held() const { return fd_ >= 0; }

    // The lock file of the list at `path`.
    static QString LockPath(const QString& path);

private:
    int fd_ = -1;
    QString path_;
};
