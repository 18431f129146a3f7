/*
 * Keeps the copies of each pool in a doubly linked list ordered by last drawing, and drops old
 * ones while the pool is over budget. Drawn moves an entry to the newest end and EndFrame takes
 * from the oldest, with held_ as the sum of the linked sizes.
 */
#include "platform/gfx/renderer_copies.h"

#include <algorithm>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Never destroyed: copies are let go by the destructors of statics too.
std::vector<RendererCopies*>& Pools() {
    static auto* pools = new std::vector<RendererCopies*>;
    return *pools;
}
}  // namespace

RendererCopies::RendererCopies(size_t budgetBytes, unsigned long idleFrames)
    : budget_(budgetBytes), idleFrames_(idleFrames) {
    Pools().push_back(this);
}

RendererCopies::~RendererCopies() {
    while (oldest_) oldest_->Unlink();
    Pools().erase(std::find(Pools().begin(), Pools().end(), this));
}

RendererCopies::Entry::~Entry() { Unlink(); }

void RendererCopies::Entry::Unlink() {
    if (!pool_) return;
    (newer_ ? newer_->older_ : pool_->newest_) = older_;
    (older_ ? older_->newer_ : pool_->oldest_) = newer_;
    pool_->held_ -= bytes_;
    pool_ = nullptr;
    newer_ = older_ = nullptr;
    bytes_ = 0;
}

void RendererCopies::Entry::Drawn(RendererCopies& pool, size_t bytes) {
    if (pool_ != &pool || newer_ || bytes != bytes_) {  // not the newest already
        Unlink();
        if (bytes == 0) return;
        pool_ = &pool;
        bytes_ = bytes;
        older_ = pool.newest_;
        (pool.newest_ ? pool.newest_->newer_ : pool.oldest_) = this;
        pool.newest_ = this;
        pool.held_ += bytes;
    }
    drawnFrame_ = pool.frame_;
}

bool RendererCopies::EndFrame() {
    ++frame_;
    bool dropped = false;
    // The list is in drawing order, so the first copy that is too recent ends the search. With
    // idleFrames_ 2, a copy drawn in frame 5 can go once frame_ is 8.
    while (held_ > budget_ && oldest_ && oldest_->drawnFrame_ + idleFrames_ < frame_) {
        Entry* e = oldest_;
        e->Unlink();
        e->DropRendererCopy();
        dropped = true;
    }
    return dropped;
}

void RendererCopies::EndFrameAll() {
    bool dropped = false;
    // EndFrame stands first so that an earlier drop can't short-circuit it.
    for (RendererCopies* pool : Pools()) dropped = pool->EndFrame() || dropped;
#if defined(__GLIBC__)
    // Copies are large blocks amid small ones: their pages are only given back when asked.
    if (dropped) malloc_trim(0);
#endif
}
