// What went wrong with a file, as the programs tell the person: the action, the file's name and
// a reason. Engines return these; the windows show them in message boxes, the command line
// prints them. Texts are UTF-8.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pageloom {

// The one-line advices that end a file message.
inline constexpr char CheckFileExists[] = "请检查文件是否存在。";
inline constexpr char CheckDisk[] = "请检查磁盘是否错误。";
inline constexpr char CheckZipPassword[] = "请检查ZIP文件是否有密码。";

// "ACTION NAME 失败！", CR LF and the advice or reason.
std::string FailureText(const std::string& action, const std::string& name,
                        const std::string& reason);

struct FileError {
    enum class Kind {
        Failed,   // shown as a warning: FailureText(action, file, reason)
        TooLarge, // shown as information: "文件 NAME 太大，无法打开。"
    };
    Kind kind = Kind::Failed;
    std::string action; // "打开文件", "保存文件" ...
    std::string file;   // the name the person knows: a path or an archive entry reference
    std::string reason; // an advice above or the system's reason

    static FileError Failed(std::string action, std::string file, std::string reason) {
        return {Kind::Failed, std::move(action), std::move(file), std::move(reason)};
    }
    static FileError TooLarge(std::string file) {
        return {Kind::TooLarge, "", std::move(file), ""};
    }

    // The message as it is shown.
    std::string Text() const;
    bool operator==(const FileError&) const = default;
};

// The errors of one command, in the order they happened.
using FileErrors = std::vector<FileError>;

// The system's reason for the error number `error`, as one line.
std::string SystemReason(int error);

// Success, or the error that stopped a step.
class [[nodiscard]] FileStatus {
public:
    FileStatus() = default;
    FileStatus(FileError error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const FileError& error() const {
        assert(error_);
        return *error_;
    }

private:
    std::optional<FileError> error_;
};

// A value, or the error that kept a step from producing it.
template <typename T> class [[nodiscard]] FileResult {
public:
    FileResult(T value) : state_(std::move(value)) {}
    FileResult(FileError error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const {
        assert(ok());
        return std::get<0>(state_);
    }
    // Only when !ok().
    const FileError& error() const {
        assert(!ok());
        return std::get<1>(state_);
    }

private:
    std::variant<T, FileError> state_;
};

} // namespace pageloom
