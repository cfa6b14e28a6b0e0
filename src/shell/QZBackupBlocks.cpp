/*
 * Packs or unpacks blocks with zlib, inline or on worker threads. The caller cycles each block
 * through acquire, submit, next and release. Submitted blocks gather into batches that workers
 * take from a shared queue, while a separate order list lets next hand them back first in, first
 * out. The mutex guards the queue, the done flags and the waiting and stop flags.
 */
#include "QZBackupBlocks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace qz::backup {

struct BlockCodec::State {
    z_stream zs{};
    Mode mode = Mode::Pack;
    bool ready = false;
};

BlockCodec::BlockCodec(Mode mode, int level) : s_(std::make_unique<State>())
{
    s_->mode = mode;
    // 15 and 8 are zlib's default window bits and memory level. A failed init only leaves ready
    // false, and run then reports it for each block that needs zlib.
    if (mode == Mode::Pack)
        s_->ready = deflateInit2(&s_->zs, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    else
        s_->ready = inflateInit(&s_->zs) == Z_OK;
}

BlockCodec::~BlockCodec()
{
    if (!s_->ready)
        return;
    if (s_->mode == Mode::Pack)
        deflateEnd(&s_->zs);
    else
        inflateEnd(&s_->zs);
}

void BlockCodec::run(Block& b)
{
    z_stream& zs = s_->zs;
    // Tested before ready, because raw blocks never touch the zlib stream. The bytes stay in b.in,
    // where result() looks for them.
    if (s_->mode == Mode::Unpack && b.raw) {
        b.outLen = b.inLen;
        b.status = BlockStatus::Unpacked;
        return;
    }
    if (!s_->ready) {
        b.status = BlockStatus::ZlibError;
        return;
    }
    const int reset = s_->mode == Mode::Pack ? deflateReset(&zs) : inflateReset(&zs);
    if (reset != Z_OK) {
        b.status = BlockStatus::ZlibError;
        return;
    }
    zs.next_in = b.in;
    zs.avail_in = uInt(b.inLen);
    zs.next_out = b.out;
    // The output limit is one block, so a stream that would grow past 16384 bytes cannot finish
    // and the block becomes Stored.
    zs.avail_out = kBlockSize;
    if (s_->mode == Mode::Pack) {
        const int r = deflate(&zs, Z_FINISH);
        if (r == Z_STREAM_END) {
            b.outLen = kBlockSize - int(zs.avail_out);
            b.status = BlockStatus::Packed;
        } else if (r == Z_OK || r == Z_BUF_ERROR) {
            // outLen is not set here; the bytes to keep are the inLen bytes still in b.in.
            b.status = BlockStatus::Stored; // the buffer filled first
        } else {
            b.status = BlockStatus::ZlibError;
        }
        return;
    }
    const int r = inflate(&zs, Z_FINISH);
    if (r == Z_STREAM_END) {
        b.outLen = kBlockSize - int(zs.avail_out);
        // Input left after the stream's end means the stored length and the stream disagree, so
        // the block is refused even though it unpacked.
        b.status = zs.avail_in == 0 ? BlockStatus::Unpacked : BlockStatus::Invalid;
    } else if (r == Z_OK || r == Z_BUF_ERROR) {
        b.status = BlockStatus::Invalid; // longer than a block, or cut short
    } else {
        b.status = BlockStatus::ZlibError;
    }
}

int workerThreadsFor(int setting)
{
    if (setting > 0)
        return setting;
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : int(n);
}

BlockWorkers::BlockWorkers(BlockCodec::Mode mode, int level, int threads) : mode_(mode), level_(level)
{
    if (threads <= 1) {
        inline_ = std::make_unique<BlockCodec>(mode, level);
        depth_ = 1;
        return;
    }
    // Enough for two batches per worker: 4 threads give 4 * 4 * 2 = 32 blocks.
    depth_ = threads * int(kBatch) * 2;
    threads_.reserve(size_t(threads));
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { work(); });
}

BlockWorkers::~BlockWorkers()
{
    // Draining first flushes a partly filled batch and waits for its blocks, so no worker is still
    // using one when the threads are joined.
    drain();
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    workCv_.notify_all();
    for (auto& t : threads_)
        t.join();
}

void BlockWorkers::work()
{
    BlockCodec codec(mode_, level_);
    for (;;) {
        std::vector<Block*> batch;
        {
            std::unique_lock lock(m_);
            ++idle_;
            workCv_.wait(lock, [this] { return stop_ || !todo_.empty(); });
            --idle_;
            // Reached with an empty queue only after stop_ is set, so queued batches are finished
            // before a worker exits.
            if (todo_.empty())
                return;
            batch = std::move(todo_.front());
            todo_.pop_front();
        }
        for (Block* b : batch) {
            codec.run(*b);
            bool wake = false;
            {
                std::lock_guard lock(m_);
                b->done = true;
                // Read under the same lock that sets done: next() either sees done already or has
                // set callerWaiting_ by now, so no wake-up is lost.
                wake = callerWaiting_;
            }
            if (wake)
                doneCv_.notify_one();
        }
    }
}

Block* BlockWorkers::acquire()
{
    if (free_.empty()) {
        // Blocks are held by pointer, so their addresses stay valid in the queues while all_
        // grows.
        all_.push_back(std::make_unique<Block>());
        free_.push_back(all_.back().get());
    }
    Block* b = free_.back();
    free_.pop_back();
    b->inLen = b->outLen = 0;
    b->raw = false;
    b->status = BlockStatus::Pending;
    b->done = false;
    return b;
}

void BlockWorkers::submit(Block* b)
{
    order_.push_back(b);
    // Stored bytes need no work: done at once, in their place in the order.
    if (inline_ || (mode_ == BlockCodec::Mode::Unpack && b->raw)) {
        b->outLen = b->inLen;
        if (inline_)
            inline_->run(*b);
        else
            b->status = BlockStatus::Unpacked;
        b->done = true;
        return;
    }
    batch_.push_back(b);
    if (batch_.size() >= kBatch)
        flush();
}

void BlockWorkers::flush()
{
    if (batch_.empty())
        return;
    bool wake = false;
    {
        std::lock_guard lock(m_);
        todo_.push_back(std::move(batch_));
        // A worker that is not idle checks the queue under the lock before it sleeps, so it finds
        // this batch without being notified.
        wake = idle_ > 0;
    }
    batch_ = {};
    batch_.reserve(kBatch);
    if (wake)
        workCv_.notify_one();
}

Block* BlockWorkers::next()
{
    if (order_.empty())
        return nullptr;
    Block* b = order_.front();
    order_.pop_front();
    if (!inline_) {
        // Without this flush, next() would wait forever: after two submits both blocks still sit
        // in batch_, short of the four that trigger a hand-over.
        if (!batch_.empty() && std::find(batch_.begin(), batch_.end(), b) != batch_.end())
            flush();
        std::unique_lock lock(m_);
        if (!b->done) {
            callerWaiting_ = true;
            // The wake-up may be for a later block, so the wait checks this block's own flag.
            doneCv_.wait(lock, [b] { return b->done; });
            callerWaiting_ = false;
        }
    }
    return b;
}

void BlockWorkers::release(Block* b) { free_.push_back(b); }

void BlockWorkers::drain()
{
    while (Block* b = next())
        release(b);
}

} // namespace qz::backup
