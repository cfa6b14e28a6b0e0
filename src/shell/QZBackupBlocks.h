#pragma once
// The zlib side of the backup archive: one block is one independent zlib
// stream, so blocks are packed and unpacked on worker threads while the
// caller takes the results back in the order it handed them in.
#include "QZBackupFormat.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qz::backup {

enum class BlockStatus {
    Pending,
    Packed,    // `out` holds a finished zlib stream of `outLen` bytes
    Stored,    // the stream did not fit: keep the source bytes raw
    Unpacked,  // `out` holds `outLen` source bytes
    Invalid,   // the stream does not end within one block or leaves input
    ZlibError, // zlib refused to start or reported damaged data
};

struct Block {
    unsigned char in[kBlockSize];
    unsigned char out[kBlockSize];
    int inLen = 0;
    int outLen = 0;
    bool raw = false; // unpacking: the bytes are stored raw and pass through
    BlockStatus status = BlockStatus::Pending;
    bool done = false;
    // The unpacked bytes (outLen of them).
    const unsigned char* result() const { return raw ? in : out; }
};

// One zlib stream state, reset for every block (same bytes as a fresh one).
class BlockCodec {
public:
    enum class Mode { Pack, Unpack };
    BlockCodec(Mode mode, int level);
    ~BlockCodec();
    BlockCodec(const BlockCodec&) = delete;
    BlockCodec& operator=(const BlockCodec&) = delete;
    // Packs or unpacks b.in into b.out and sets b.status.
    void run(Block& b);

private:
    struct State;
    std::unique_ptr<State> s_;
};

// A pool of codecs on worker threads; with one thread everything runs inline.
class BlockWorkers {
public:
    BlockWorkers(BlockCodec::Mode mode, int level, int threads);
    ~BlockWorkers();
    BlockWorkers(const BlockWorkers&) = delete;
    BlockWorkers& operator=(const BlockWorkers&) = delete;

    // How many blocks the caller should keep in flight.
    int depth() const { return depth_; }
    int pending() const { return int(order_.size()); }

    Block* acquire();          // a free block
    void submit(Block* b);     // queue it for packing or unpacking
    Block* next();             // the oldest submitted block, once done; nullptr when none
    void release(Block* b);    // give a block taken by next() back
    void drain();              // wait for and drop every block in flight

private:
    // Blocks go to the workers in small batches: one hand-over (and at most
    // one wake-up) per batch instead of per block.
    static constexpr size_t kBatch = 4;
    void flush();
    void work();

    BlockCodec::Mode mode_;
    int level_;
    int depth_ = 1;
    std::unique_ptr<BlockCodec> inline_;
    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable workCv_, doneCv_;
    std::deque<std::vector<Block*>> todo_;
    int idle_ = 0;              // workers waiting for a batch
    bool callerWaiting_ = false;
    bool stop_ = false;
    std::vector<Block*> batch_;                 // caller's thread only
    std::deque<Block*> order_;                  // caller's thread only
    std::vector<std::unique_ptr<Block>> all_;   // caller's thread only
    std::vector<Block*> free_;                  // caller's thread only
};

// The number of worker threads meant by a setting (0 = one per core).
int workerThreadsFor(int setting);

} // namespace qz::backup
