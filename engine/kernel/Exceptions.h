// Error kinds of the platform and the system, shaped like the managed runtime's exceptions so that a
// logged "full text" reads "System.InvalidOperationException: message ---> inner text".
// Any thread: exceptions are plain values.
#pragma once

#include <exception>
#include <string>

namespace engine {

class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::exception_ptr inner = nullptr);
    ~Exception() override = default;

    // The .NET-style full type name, e.g. "System.ArgumentNullException".
    virtual std::string TypeName() const { return "System.Exception"; }
    const std::string& Message() const { return _message; }
    std::exception_ptr InnerException() const { return _inner; }
    const char* what() const noexcept override { return _message.c_str(); }

    // "TypeName: Message" followed by " ---> " and the inner error's full text, when there is one.
    std::string FullText() const;

private:
    std::string _message;
    std::exception_ptr _inner;
};

#define ENGINE_EXCEPTION(Name, Base, FullName)                                     \
    class Name : public Base {                                                     \
    public:                                                                        \
        explicit Name(std::string message = DefaultMessage(),                      \
                      std::exception_ptr inner = nullptr)                          \
            : Base(std::move(message), inner) {}                                   \
        std::string TypeName() const override { return FullName; }                 \
        static std::string DefaultMessage();                                       \
    };

ENGINE_EXCEPTION(SystemException, Exception, "System.SystemException")
ENGINE_EXCEPTION(ArgumentException, SystemException, "System.ArgumentException")
ENGINE_EXCEPTION(ArgumentNullException, ArgumentException, "System.ArgumentNullException")
ENGINE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System.ArgumentOutOfRangeException")
ENGINE_EXCEPTION(InvalidOperationException, SystemException, "System.InvalidOperationException")
ENGINE_EXCEPTION(ObjectDisposedException, InvalidOperationException, "System.ObjectDisposedException")
ENGINE_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException")
ENGINE_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException")
ENGINE_EXCEPTION(NullReferenceException, SystemException, "System.NullReferenceException")
ENGINE_EXCEPTION(IndexOutOfRangeException, SystemException, "System.IndexOutOfRangeException")
ENGINE_EXCEPTION(KeyNotFoundException, SystemException, "System.Collections.Generic.KeyNotFoundException")
ENGINE_EXCEPTION(FormatException, SystemException, "System.FormatException")
ENGINE_EXCEPTION(TimeoutException, SystemException, "System.TimeoutException")
ENGINE_EXCEPTION(OperationCanceledException, SystemException, "System.OperationCanceledException")
ENGINE_EXCEPTION(IOException, SystemException, "System.IO.IOException")
ENGINE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException")
ENGINE_EXCEPTION(AggregateException, Exception, "System.AggregateException")

#undef ENGINE_EXCEPTION

// Full text of any error: an engine::Exception's FullText, a std::exception's what() under the type
// "System.Exception", or "System.Exception: Unknown error" for anything else. Never throws.
std::string FullText(const std::exception_ptr& error);

// Message only (no type name) of any error; never throws.
std::string Message(const std::exception_ptr& error);

// Cuts outside text (reply bodies, script output) to at most 1 KiB before it enters a log line or an
// error text, on a UTF-8 character boundary.
std::string Clip(const std::string& outsideText, std::size_t limit = 1024);

}  // namespace engine
