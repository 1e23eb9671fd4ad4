/*
 * Turns errors into log text and holds the default messages of the exception kinds. The two free
 * functions rethrow a stored exception_ptr to learn its type, and FullText calls itself through
 * the member of the same name to follow a chain of inner errors.
 */
#include "engine/kernel/Exceptions.h"

namespace engine {

Exception::Exception(std::string message, std::exception_ptr inner)
    : _message(std::move(message)), _inner(std::move(inner)) {}

// An InvalidOperationException "save failed" around a std::runtime_error "disk" gives
// "System.InvalidOperationException: save failed ---> System.Exception: disk".
std::string Exception::FullText() const {
    std::string text = TypeName() + ": " + _message;
    if (_inner) {
        // The engine:: qualifier is needed because the member function hides the free one here.
        text += " ---> " + engine::FullText(_inner);
    }
    return text;
}

// ENGINE_EXCEPTION only declares DefaultMessage, so a kind added in the header needs its
// definition here before it can be constructed without a message.
std::string SystemException::DefaultMessage() { return "System error."; }
std::string ArgumentException::DefaultMessage() { return "Value does not fall within the expected range."; }
std::string ArgumentNullException::DefaultMessage() { return "Value cannot be null."; }
std::string ArgumentOutOfRangeException::DefaultMessage() { return "Specified argument was out of the range of valid values."; }
std::string InvalidOperationException::DefaultMessage() { return "Operation is not valid due to the current state of the object."; }
std::string ObjectDisposedException::DefaultMessage() { return "Cannot access a disposed object."; }
std::string NotImplementedException::DefaultMessage() { return "The method or operation is not implemented."; }
std::string NotSupportedException::DefaultMessage() { return "Specified method is not supported."; }
std::string NullReferenceException::DefaultMessage() { return "Object reference not set to an instance of an object"; }
std::string IndexOutOfRangeException::DefaultMessage() { return "Index was outside the bounds of the array."; }
std::string KeyNotFoundException::DefaultMessage() { return "The given key was not present in the dictionary."; }
std::string FormatException::DefaultMessage() { return "Input string was not in a correct format."; }
std::string TimeoutException::DefaultMessage() { return "The operation has timed out."; }
std::string OperationCanceledException::DefaultMessage() { return "The operation was canceled."; }
std::string IOException::DefaultMessage() { return "I/O error occurred."; }
std::string FileNotFoundException::DefaultMessage() { return "Unable to find the specified file."; }
std::string AggregateException::DefaultMessage() { return "One or more errors occurred."; }

std::string FullText(const std::exception_ptr& error) {
    if (!error) {
        return "System.Exception: Unknown error";
    }
    // Rethrowing is how the type is recovered. Exception must be caught before its base
    // std::exception, or the type name and the inner chain would be lost.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.FullText();
    } catch (const std::exception& e) {
        return std::string("System.Exception: ") + e.what();
    } catch (...) {
        return "System.Exception: Unknown error";
    }
}

// For a wrapped error this gives the outermost message only; inner errors are left out.
std::string Message(const std::exception_ptr& error) {
    if (!error) {
        return "Unknown error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::string Clip(const std::string& outsideText, std::size_t limit) {
    if (outsideText.size() <= limit) {
        return outsideText;
    }
    // The text is longer than limit here, so outsideText[cut] is a valid byte. With limit 4 and
    // "abc€" (6 bytes), byte 4 is inside the euro sign, cut steps back to 3, and the result is
    // "abc".
    std::size_t cut = limit;
    // Step back over UTF-8 continuation bytes so the cut never splits a character.
    while (cut > 0 && (static_cast<unsigned char>(outsideText[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return outsideText.substr(0, cut);
}

}  // namespace engine
