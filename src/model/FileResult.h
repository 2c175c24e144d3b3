#pragma once
// What an operation on the disk gives back: it worked, or a message that names the file it could
// not read, write, copy or delete. It must be looked at: a caller handles it or discards it with
// `(void)` and the reason in a comment beside it.

#include <string>
#include <utility>

namespace vv::files {

class [[nodiscard]] Result {
public:
    // Success.
    Result() = default;
    // Success with a note for the user ("... removed").
    static Result Done(std::string note) {
        Result r;
        r.message_ = std::move(note);
        return r;
    }
    static Result Failed(std::string message) {
        Result r;
        r.ok_ = false;
        r.message_ = std::move(message);
        return r;
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Why it failed, naming the file; on success empty, or the note of Done.
    const std::string& message() const { return message_; }

private:
    bool ok_ = true;
    std::string message_;
};

} // namespace vv::files
