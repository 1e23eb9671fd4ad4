/*
 * Handler behind LogCatch: flattens the exception to text and logs it, rethrowing nothing.
 */
#include "core/async/IPromiseExtentions.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin {

void IPromiseExtentions::LogRejection(const std::exception_ptr& error) {
    AppLog::e("IPromiseExtentions", engine::FullText(error));
}

}  // namespace corvalin
