#pragma once
// A temporary simulator folder "sim" holding the program folder "sim/vovevir". Each benchmark lays
// out its own once and makes the program folder the current directory while it runs, as the
// program itself expects.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vv::bench {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& label);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& sim() const { return sim_; }
    const std::filesystem::path& program() const { return program_; }
    // Makes the program folder the current directory.
    void enter() const;

    // Writes a file below the simulator folder (relative, "/" separated), creating its folders.
    void write(const std::string& relative, const std::vector<std::uint8_t>& content) const;

private:
    std::filesystem::path root_;
    std::filesystem::path sim_;
    std::filesystem::path program_;
};

// The whole content of a file, read the plain way through the C++ library.
std::vector<char> PlainRead(const std::filesystem::path& file);

// The physical limit the benchmarks are measured by: POSIX open, read into a buffer that is
// reused, close. Returns the number of bytes read.
std::size_t RawRead(const std::filesystem::path& file, std::vector<char>& buffer);

// A copy the way the kernel does it fastest: open, copy_file_range (sendfile where it is refused),
// close; the target is created or truncated. False on failure.
bool KernelCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// The same copy made the way a copy that never leaves half a file must be: into a file without a
// name in the target's folder, which gets its name once the content is complete. The target must
// not exist yet.
bool AtomicKernelCopy(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace vv::bench
