#pragma once

#include <cstddef>

// Copies on the renderer that their owner can make again (a decoded picture's texture from its
// bytes, a text's painting from its glyphs), in the order they were last drawn. While a pool's
// copies hold more than its budget, those not drawn for a while are let go, least recently drawn
// first: a game of many screens and questions keeps what it shows, not all it ever showed.
class RendererCopies {
public:
    // One owner's copy in a pool: its size, and where it stands in the pool's order.
    class Entry {
    public:
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        virtual ~Entry();

    protected:
        // Drawn now, holding `bytes` on the renderer (0: nothing held, out of the pool).
        void Drawn(RendererCopies& pool, size_t bytes);
        // The copy is gone: out of its pool.
        void LeavePool() { Unlink(); }
        // Let go of the copy (the pool calls it; the entry is out of the pool by then).
        virtual void DropRendererCopy() = 0;

    private:
        friend class RendererCopies;
        void Unlink();
        RendererCopies* pool_ = nullptr;
        Entry *newer_ = nullptr, *older_ = nullptr;
        size_t bytes_ = 0;
        unsigned long drawnFrame_ = 0;
    };

    RendererCopies(size_t budgetBytes, unsigned long idleFrames);
    ~RendererCopies();  // its entries' copies stay with them, out of any pool
    RendererCopies(const RendererCopies&) = delete;
    RendererCopies& operator=(const RendererCopies&) = delete;

    // A frame has been drawn: over budget, the copies not drawn for `idleFrames` frames go, least
    // recently drawn first, until the pool is within it. True when any went.
    bool EndFrame();
    void SetBudget(size_t bytes, unsigned long idleFrames) { budget_ = bytes, idleFrames_ = idleFrames; }
    size_t heldBytes() const { return held_; }
    size_t budget() const { return budget_; }
    unsigned long idleFrames() const { return idleFrames_; }

    // Every pool's frame has been drawn (the display calls it once a frame); afterwards free
    // memory the copies left goes back to the system.
    static void EndFrameAll();

private:
    size_t budget_;
    unsigned long idleFrames_;
    size_t held_ = 0;
    unsigned long frame_ = 0;
    Entry *newest_ = nullptr, *oldest_ = nullptr;
};
