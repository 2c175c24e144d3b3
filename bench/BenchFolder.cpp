/*
 * Gives a benchmark a throwaway folder tree and the file operations its figures are compared with.
 * The constructor makes the tree, write() fills it, and the destructor removes it with whatever
 * the run left inside. Both kernel copies go through one routine that takes two callables, one
 * opening the target and one completing it, so they differ only in how the target gets its name.
 */
#include "BenchFolder.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace vv::bench {

BenchFolder::BenchFolder(const std::string& label) {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("vovevir-bench-" + label + "-" + std::to_string(rd()));
    sim_ = root_ / "sim";
    program_ = sim_ / "vovevir";
    fs::create_directories(program_);
}

BenchFolder::~BenchFolder() {
    std::error_code ec;
    // After enter() the working directory may still lie inside the tree, so the process steps out
    // before the tree is removed.
    if (fs::current_path(ec).string().starts_with(root_.string()))
        fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(root_, ec);
}

void BenchFolder::enter() const {
    fs::current_path(program_);
}

void BenchFolder::write(const std::string& relative, const std::vector<std::uint8_t>& content) const {
    const fs::path p = sim_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

std::vector<char> PlainRead(const fs::path& file) {
    // Opening at the end makes tellg() the file's size; the position must return to 0 before the
    // read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<char> data(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    return data;
}

std::size_t RawRead(const fs::path& file, std::vector<char>& buffer) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    std::size_t filled = 0;
    if (::fstat(fd, &st) == 0) {
        // The buffer grows but never shrinks: if it holds 500 bytes and the file has 300, the last
        // 200 are left over from before, and only the returned count tells where the content ends.
        if (buffer.size() < static_cast<std::size_t>(st.st_size))
            buffer.resize(static_cast<std::size_t>(st.st_size));
        while (filled < static_cast<std::size_t>(st.st_size)) {
            const ssize_t n =
                ::read(fd, buffer.data() + filled, static_cast<std::size_t>(st.st_size) - filled);
            if (n <= 0) break;
            filled += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return filled;
}

namespace {

// Both ways of copying: open the source, make the target descriptor, copy in the kernel, then
// `finish` it (true for done) before it is closed.
template <typename MakeTarget, typename Finish>
bool kernelCopyInto(const fs::path& from, const MakeTarget& makeTarget, const Finish& finish) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    const int out = ::fstat(in, &st) == 0 ? makeTarget() : -1;
    bool ok = out >= 0;
    off_t done = 0;
    while (ok && done < st.st_size) {
        // Null offsets make both calls use and advance the descriptors' own positions, so sendfile
        // carries on where copy_file_range stopped. An empty source never gets here and goes
        // straight to `finish`.
        ssize_t n =
            ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(st.st_size - done), 0);
        if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL))
            n = ::sendfile(out, in, nullptr, static_cast<std::size_t>(st.st_size - done));
        // Zero before st_size bytes are done means the source ended early, which fails the copy
        // instead of looping forever.
        if (n <= 0)
            ok = false;
        else
            done += n;
    }
    if (ok && !finish(out)) ok = false;
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    return ok;
}

} // namespace

bool KernelCopy(const fs::path& from, const fs::path& to) {
    return kernelCopyInto(
        from, [&] { return ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); },
        [](int) { return true; });
}

bool AtomicKernelCopy(const fs::path& from, const fs::path& to) {
    return kernelCopyInto(
        from, [&] { return ::open(to.parent_path().c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0644); },
        [&](int out) {
            // Linking the bare descriptor takes a privilege that ordinary processes may lack; the
            // /proc link names the same open file without it. If both fail, the nameless file
            // vanishes when it is closed.
            if (::linkat(out, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0) return true;
            const std::string self = "/proc/self/fd/" + std::to_string(out);
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
}

} // namespace vv::bench
