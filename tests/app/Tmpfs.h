// A small file system of the tests' own, for a full and a read-only disk.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

// Needs root; unmounted on destruction.
class Tmpfs {
public:
    Tmpfs(const QString& dir, const QByteArray& size) : dir_(dir.toUtf8()), options_("size=" + size + ",mode=0700")
    {
        mounted_ = ::geteuid() == 0 && QDir().mkpath(dir) && ::mount("tmpfs", dir_.constData(), "tmpfs", 0, options_.constData()) == 0;
    }
    ~Tmpfs()
    {
        if (mounted_)
            ::umount2(dir_.constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    bool mounted() const { return mounted_; }
    bool remount(bool readOnly)
    {
        return ::mount("tmpfs", dir_.constData(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
                       options_.constData())
               == 0;
    }

private:
    QByteArray dir_;
    QByteArray options_;
    bool mounted_ = false;
};
