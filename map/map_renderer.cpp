#include "map/map_renderer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "basin/first_met_numbers.h"
#include "basin/worker_threads.h"
#include "map/map_colour.h"

namespace newton3::map {
namespace {

using basin::BasinComputation;
using basin::Pixel;
using basin::PixelChunk;
using basin::PixelOutcome;

// A band's worth: large enough that starting its threads costs little beside
// its solves, small enough that the map fills in visibly.
constexpr std::uint64_t ChunkPixelsWanted = 131072;
constexpr std::uint32_t NoRoot = 0xFFFFFFFFu;
// Niceness added to the render's threads.
constexpr int RenderNiceness = 5;

// The frame's provisional root numbers: the workers' own numbers are not
// shared between them, the final ones are known only once all is solved.
// Also the pixels' colours by those numbers.
class ProvisionalRoots {
 public:
  explicit ProvisionalRoots(basin::ColourRule rule) : colours_(rule) {}

  std::uint32_t Of(const BasinComputation& computation, const Pixel& pixel, basin::TextList& added) {
    std::vector<std::uint32_t>& ids = byWorker_[pixel.worker];
    if (ids.size() <= pixel.root) ids.resize(pixel.root + 1, NoRoot);
    std::uint32_t& id = ids[pixel.root];
    if (id == NoRoot) {
      const std::string_view texts = computation.RootTextsOf(pixel);
      const auto [number, isNew] = numbers_.Of(texts);
      if (isNew) {
        added.Add(texts);
        colours_.AddRoot(texts);
      }
      id = number;
    }
    return id;
  }
  // A pixel's colour, a converged one's root numbered by Of.
  QRgb ColourOf(const Pixel& pixel) const { return ToQRgb(colours_.Of(pixel)); }

 private:
  std::unordered_map<std::uint8_t, std::vector<std::uint32_t>> byWorker_;
  basin::FirstMetNumbers numbers_;
  basin::MapColours colours_;
};

}  // namespace

// The storage of a map given up, kept for the next frame: handing 25 MB of
// pixels back to the system and taking them again for each view is what
// stalls a view change.  Holds one map: the window shows one at a time.
class MapRenderer::SpentMaps {
 public:
  // Keeps the larger of `keep` and the map held; the other is freed on the
  // caller's thread.
  void Keep(basin::BasinMap keep) noexcept {
    std::lock_guard lock(mutex_);
    if (keep.pixels.capacity() >= map_.pixels.capacity()) std::swap(map_, keep);
  }
  basin::BasinMap Take() noexcept {
    std::lock_guard lock(mutex_);
    return std::exchange(map_, basin::BasinMap{});
  }

 private:
  std::mutex mutex_;
  basin::BasinMap map_{};
};

QImage PictureOf(const basin::BasinMap& map, const basin::MapColours& colours) {
  QImage image(map.width, map.rows.count, QImage::Format_RGB32);
  for (std::int32_t j = 0; j < map.rows.count; ++j) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(j));
    const Pixel* row = &map.pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(map.width)];
    for (std::int32_t i = 0; i < map.width; ++i) line[i] = ToQRgb(colours.Of(row[i]));
  }
  return image;
}

MapRenderer::MapRenderer(int jobs, QObject* parent)
    : QObject(parent),
      jobs_(jobs > 0 ? jobs : basin::DefaultJobs()),
      spent_(std::make_shared<SpentMaps>()),
      thread_([this] { Loop(); }) {}

MapRenderer::~MapRenderer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    running_.request_stop();
  }
  changed_.notify_all();
  thread_.join();
}

void MapRenderer::Render(const basin::BasinGrid& grid, std::uint64_t generation, LegendSort legend) {
  {
    std::lock_guard lock(mutex_);
    running_.request_stop();
    next_ = Job{grid, generation, legend};
  }
  changed_.notify_all();
}

void MapRenderer::StopAndWait() {
  std::unique_lock lock(mutex_);
  running_.request_stop();
  next_.reset();
  changed_.wait(lock, [this] { return !busy_; });
}

void MapRenderer::Loop() {
  // The render's threads, this one and the workers it starts, which inherit
  // it, yield to the window's: a pan or a zoom is drawn at once even while
  // every processor solves.  At worst the render keeps the priority it had.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), getpriority(PRIO_PROCESS, 0) + RenderNiceness);
  for (;;) {
    Job job;
    std::stop_token stop;
    {
      std::unique_lock lock(mutex_);
      busy_ = false;
      changed_.notify_all();
      changed_.wait(lock, [this] { return quit_ || next_; });
      if (quit_) return;
      job = *next_;
      next_.reset();
      running_ = std::stop_source();
      stop = running_.get_token();
      busy_ = true;
    }
    try {
      RenderFrame(job, stop);
    } catch (const std::bad_alloc&) {
      emit RenderFailed(job.generation, tr("Out of memory"));
    } catch (const std::system_error& error) {
      emit RenderFailed(job.generation, tr("Cannot start the threads: %1").arg(QString::fromLocal8Bit(error.code().message().c_str())));
    }
  }
}

void MapRenderer::RenderFrame(const Job& job, std::stop_token stop) {
  const basin::BasinGrid& grid = job.grid;
  BasinComputation computation(grid, {0, grid.height}, spent_->Take());
  ProvisionalRoots roots(grid.colours);
  for (const std::int32_t stride : PassStrides) {
    const std::int32_t columns = (grid.width + stride - 1) / stride;
    const std::int32_t rows = (grid.height + stride - 1) / stride;
    const auto bandRows = static_cast<std::int32_t>(
        std::clamp<std::uint64_t>(ChunkPixelsWanted / static_cast<std::uint64_t>(columns), 1,
                                  static_cast<std::uint64_t>(rows)));
    for (std::int32_t row = 0; row < rows; row += bandRows) {
      const PixelChunk chunk{0, row * stride, columns, std::min(bandRows, rows - row), stride};
      if (stop.stop_requested() || !computation.Solve(chunk, jobs_, stop)) {
        spent_->Keep(computation.Spend());
        return;
      }
      auto rendered = std::make_shared<RenderedChunk>();
      rendered->generation = job.generation;
      rendered->chunk = chunk;
      rendered->endsPass = row + bandRows >= rows;
      rendered->pixels.reserve(basin::ChunkPixels(chunk));
      rendered->colours.reserve(basin::ChunkPixels(chunk));
      for (std::int32_t r = 0; r < chunk.rows; ++r)
        for (std::int32_t c = 0; c < chunk.columns; ++c) {
          Pixel pixel = computation.PixelAt(chunk.left + c * stride, chunk.top + r * stride);
          // A value rule's pixel holds its level, and no root is numbered.
          if (pixel.outcome == PixelOutcome::Converged && basin::NumbersRoots(grid.colours))
            pixel.root = roots.Of(computation, pixel, rendered->newRoots);
          rendered->pixels.push_back(pixel);
          rendered->colours.push_back(roots.ColourOf(pixel));
        }
      emit ChunkRendered(rendered);
    }
  }
  auto frame = std::make_shared<RenderedFrame>();
  frame->generation = job.generation;
  frame->grid = grid;
  std::shared_ptr<const basin::BasinMap> map(
      new basin::BasinMap(computation.Finish()), [spent = spent_](const basin::BasinMap* done) {
        spent->Keep(std::move(*const_cast<basin::BasinMap*>(done)));
        delete done;
      });
  auto colours = std::make_shared<const basin::MapColours>(grid.colours, *map);
  frame->image = PictureOf(*map, *colours);
  frame->legend = {job.legend, RootOrder(*map, job.legend)};
  frame->map = std::move(map);
  frame->colours = std::move(colours);
  if (!stop.stop_requested()) emit FrameRendered(frame);
}

}  // namespace newton3::map
