// Renders maps off the GUI thread, progressively: every 8th pixel each way
// first, then every 4th, 2nd and each, every start point solved once, each
// pass in bands of rows that arrive on the GUI thread as they are done.
#pragma once

#include <QImage>
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "basin/text_list.h"
#include "map/root_order.h"

namespace newton3::map {

// The strides of the passes, coarse to fine; each divides the one before.
inline constexpr std::int32_t PassStrides[] = {8, 4, 2, 1};

// A band of one pass: its pixels in the chunk's order, converged ones with
// the frame's provisional root numbers (in the order the render met them),
// and their colours by the grid's rule; the texts of the roots met first in
// this band, in that order.  All of it made off the GUI thread, which only
// copies it: a band of a parameter plane meets tens of thousands of roots.
struct RenderedChunk {
  std::uint64_t generation;
  basin::PixelChunk chunk;
  std::vector<basin::Pixel> pixels;
  std::vector<QRgb> colours;  // of each pixel
  basin::TextList newRoots;
  bool endsPass;  // the last band of its pass
};

// A whole frame: the map as `newton3-cli basin` makes it, its colours by the
// grid's rule, and its picture in them.  The map's storage goes back to its
// renderer, for a frame to come, when its last holder lets it go.
struct RenderedFrame {
  std::uint64_t generation;
  basin::BasinGrid grid;
  std::shared_ptr<const basin::BasinMap> map;
  std::shared_ptr<const basin::MapColours> colours;
  QImage image;  // Format_RGB32, one pixel per map pixel
  LegendOrder legend;  // the roots in the order the render was asked for
};

// The picture of a finished map in `colours`, which hold its roots, one
// pixel per map pixel.  Raises std::bad_alloc.
QImage PictureOf(const basin::BasinMap& map, const basin::MapColours& colours);

class MapRenderer : public QObject {
  Q_OBJECT

 public:
  // Renders on `jobs` threads (basin::DefaultJobs() when 0).
  explicit MapRenderer(int jobs = 0, QObject* parent = nullptr);
  // Stops the frame being rendered, between pieces, and waits for it.
  ~MapRenderer() override;

  // Renders `grid` (which passed CheckGrid) as frame `generation`, its
  // legend's roots in the order of `legend`: the frame before stops between
  // pieces and sends nothing more.
  void Render(const basin::BasinGrid& grid, std::uint64_t generation, LegendSort legend = {});
  // Stops the frame being rendered and waits until no thread of the render
  // runs, so that the caller can change what they read (the separator).
  void StopAndWait();

 signals:
  // Each signal arrives on the thread the renderer lives on.
  void ChunkRendered(std::shared_ptr<const RenderedChunk> chunk);
  void FrameRendered(std::shared_ptr<const RenderedFrame> frame);
  // Memory ran out, or the threads did not start: the frame is given up.
  void RenderFailed(std::uint64_t generation, QString reason);

 private:
  struct Job {
    basin::BasinGrid grid;
    std::uint64_t generation;
    LegendSort legend;
  };

  class SpentMaps;

  void Loop();
  void RenderFrame(const Job& job, std::stop_token stop);

  const int jobs_;
  const std::shared_ptr<SpentMaps> spent_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> next_;
  std::stop_source running_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace newton3::map
