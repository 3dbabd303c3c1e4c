/*
 * Counts open apply scopes, so routing resumes only when the last nested one ends; without a
 * handler a resync request does nothing.
 */
#include "platform/view/MirrorContext.h"

#include <utility>

MirrorContext::ApplyScope::ApplyScope(MirrorContext& context) : context_(context)
{
    ++context_.applying_;
}

MirrorContext::ApplyScope::~ApplyScope()
{
    --context_.applying_;
}

void MirrorContext::setResyncHandler(std::function<void()> handler)
{
    resync_ = std::move(handler);
}

void MirrorContext::requestResync() const
{
    if (resync_)
        resync_();
}
