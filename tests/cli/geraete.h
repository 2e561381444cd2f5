#pragma once
// Devices for tests that write into them. As root, a program that wrongly replaced a device
// with a file would ruin /dev/null for the whole machine; so root gets private device nodes
// in the test's folder, with the numbers of the kernel's own null and full devices.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace quorvel::test {

// "null" or "full": its path, or empty where root cannot make a device node here.
inline std::filesystem::path geraet(const std::filesystem::path& ordner, const std::string& name) {
    if (::geteuid() != 0) return "/dev/" + name;
    const std::filesystem::path pfad = ordner / name;
    if (::mknod(pfad.c_str(), S_IFCHR | 0666, makedev(1, name == "null" ? 3 : 7)) != 0) return {};
    const int fd = ::open(pfad.c_str(), O_WRONLY);  // a file system mounted "nodev" refuses
    if (fd < 0) {
        ::unlink(pfad.c_str());
        return {};
    }
    ::close(fd);
    return pfad;
}

}  // namespace quorvel::test
