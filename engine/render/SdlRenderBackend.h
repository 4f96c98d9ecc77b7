#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShapeAtlas.h"

struct SDL_Renderer;

namespace eng {

/// Replays a draw list through an SDL_Renderer: a window's, or a software renderer over an
/// offscreen surface. Sprite and text textures are made on first use and dropped once they
/// have not been drawn for a while, so sprites that change or go away never leak.
///
/// Filled pixels are what a software GL pays for, so: sprites without a transparent pixel,
/// drawn at full opacity, are drawn without blending; text (drawn 1:1) is sampled nearest;
/// and, with `cacheStill` on, the frame's draws that have not changed since the previous
/// frame (the backdrop, the lawn, the card bar) are kept composed in one window-sized
/// texture, which is copied 1:1 instead of drawing them again, as long as they cover enough
/// of the screen to be worth it. A still draw joins the cache only when it overlaps no draw
/// before it that is drawn anew, so that taking it out of order changes no pixel.
///
/// Where the renderer's output keeps its picture between frames (the caller says how many
/// frames ago it last held what this backend drew), a frame that uses the still-layer cache
/// draws only what changed: each triangle and text block is compared with the frames since
/// (in drawing order), a few rectangles round the tiles where any differs are copied back
/// from the cache, and the draws that touch them are drawn again there, clipped. The rest of the window is left as it
/// was, which is what drawing it all again would give. Not with SDL's software renderer, whose clipped, scaled copies
/// sample other pixels than whole ones.
class SdlRenderBackend {
 public:
  /// The renderer is not owned; it must outlive this backend.
  explicit SdlRenderBackend(SDL_Renderer* renderer, bool cacheStill = false);
  /// Draws through the given device instead (CpuRenderDevice: on the processor).
  explicit SdlRenderBackend(std::unique_ptr<RenderDevice> device, bool cacheStill = false);
  ~SdlRenderBackend();
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  /// Draws the list letterboxed into the renderer's whole output (bars black), or into its
  /// current target. `keptAge`: the output holds what this backend drew that many Draws ago
  /// (1: the last one); 0 when that is not known, and everything is drawn.
  void Draw(const DrawList& list, const Letterbox& box, int keptAge = 0);
  RenderDevice& device() { return *dev_; }
  /// Textures currently cached (tests, debug view).
  size_t cachedTextures() const { return sprites_.size() + texts_.size(); }
  /// Draws the last Draw took from the still-layer cache (0: none).
  size_t drawsFromCache() const { return fromCache_; }
  /// Whether the last Draw took that command (by index) from the still-layer cache.
  bool TookFromCache(size_t command) const { return fromCache_ > 0 && command < inCache_.size() && inCache_[command]; }
  /// Whether shapes from the shape atlas are drawn as their entries' outlines rather than as
  /// their quads: on for GL renderers, off for the software one, which copies an upright quad
  /// smoothly and would sample an outline's triangles nearest (its pictures stay as they were).
  void SetOutlines(bool on) { outlines_ = on; }
  /// Whether shape atlas pages are kept premultiplied by their alpha and blended as such
  /// (source plus destination times one minus source alpha), where the renderer can: on GL,
  /// by default. The software GL fills such pixels a little faster; the picture differs by
  /// rounding only. SDL's software renderer has no such blending and keeps plain alpha.
  void SetPremultipliedPages(bool on) { premultiplyPages_ = on; }
  /// Keeps the window-space corners of every triangle handed to the renderer in the next
  /// draws (not the still-layer copy, nor text), three points a triangle (benchmarks).
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<float>& recorded() const { return recorded_; }
  /// Times the still-layer cache was composed (tests).
  size_t cacheBuilds() const { return cacheBuilds_; }
  /// Forgets what the still-layer cache holds, so that the next Draw composes it whole (a
  /// target reset may have lost its pixels).
  void ForgetStill() {
    cachedArea_ = 0;
    stillPieces_.clear();
  }
  /// Of those, the times only the tiles that differ were drawn again (tests).
  size_t cachePatches() const { return stillPatches_; }
  /// The share of the output the last Draw drew (1: all of it, less when it drew only what
  /// changed).
  double redrawnShare() const { return redrawn_; }
  /// The rectangles the last Draw drew when it drew only what changed (the rest of the output
  /// was left as it was); null when it drew everything.
  const std::vector<PixelRect>* drawnPart() const { return drewPart_ ? &rects_ : nullptr; }

 private:
  struct SpriteTexture {
    DeviceTexture* image = nullptr;
    DeviceTexture* silhouette = nullptr;
    uint32_t version = 0;
    uint64_t serial = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    bool opaque = false;         // no pixel below full alpha
    bool premultiplied = false;  // the image's colours are premultiplied by its alpha
    uint32_t revision = 0;       // an atlas page: the places written that the image holds
  };
  struct TextTexture {
    DeviceTexture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  DeviceTexture* TextureFor(const Sprite& sprite, bool silhouette, bool* opaque = nullptr,
                            bool* premultiplied = nullptr);
  TextTexture* TextureForLine(const std::string& line, int pixelSize, bool bold);
  // Draws the command's triangles among `idx` (all of them, or those a partial frame needs).
  void DrawTriangles(const DrawList& list, const DrawCommand& c, const uint32_t* idx, uint32_t count);
  bool FullAlpha(const DrawList& list, const DrawCommand& c) const;
  const ShapeAtlas::Entry* ShapeQuad(const Sprite* page, const uint32_t* idx, uint32_t left) const;
  void DrawOutlined(DeviceTexture* tex, const DrawCommand& c, const uint32_t* idx, uint32_t count, bool premultiplied);
  void Record(const float* xy, const uint32_t* idx, size_t count);
  void OutlinedBounds(const DrawList& list, const DrawCommand& c, float& x0, float& y0, float& x1, float& y1,
                      DrawnPiece* pieces);
  // A shape quad Describe found this frame: its entry, its indices and where its outline's
  // window points start in quadPoints_.
  struct KnownQuad {
    const ShapeAtlas::Entry* entry;
    uint32_t idx[6];
    uint32_t firstPoint;
  };
  const KnownQuad* Known(const uint32_t* idx, uint32_t left) const;
  void DrawSubdivided(DeviceTexture* tex, const DrawList& list, const DrawCommand& c);
  void FlushSubdivided(DeviceTexture* tex);
  bool IsUprightQuad(const uint32_t* idx) const;
  void CopyQuad(DeviceTexture* tex, const uint32_t* idx);
  void DrawText(const TextBlock& t, const Letterbox& box);
  void DrawTextLines(const TextBlock& t, const Letterbox& box, Vector2 shift, Color color);
  void Evict();
  void Begin(const DrawList& list, const Letterbox& box);
  // Draws the commands whose flag in `which` is `wanted`.
  void DrawCommands(const DrawList& list, const Letterbox& box, const std::vector<uint8_t>& which, bool wanted);
  void Describe(const DrawList& list, const Letterbox& box, bool pieces);
  // `used`, when given, gets the line textures the block is drawn with.
  Rect TextBounds(const TextBlock& t, const Letterbox& box, std::vector<TextTexture*>* used = nullptr);
  // Marks in `out` the commands of `set` (or, with set null, the still ones) that may be
  // taken out of order into the cache; false when a command of `set` may not.
  bool Cacheable(const std::vector<uint8_t>* set, std::vector<uint8_t>& out, double& area) const;
  size_t FromCache(const DrawList& list, const Letterbox& box);
  bool PatchStill(const DrawList& list, const Letterbox& box);
  // Compares the frame's pieces (listed by Describe) with the last one's and works out the
  // tiles a partial frame draws; false when it must draw everything.
  bool TrackChanges(const DrawList& list, const Letterbox& box, int keptAge);
  void DrawChanged(const DrawList& list, const Letterbox& box);

  std::unique_ptr<RenderDevice> dev_;
  std::unordered_map<const Sprite*, SpriteTexture> sprites_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::vector<float> xy_;
  std::vector<uint8_t> colors_;  // r, g, b, a per vertex, as SDL_Color lays them out
  std::vector<float> uv_;
  std::vector<uint32_t> local_;       // one call's indices, counted from its first vertex
  std::vector<float> outXy_, outUv_;  // atlas shapes drawn as their outlines
  std::vector<uint8_t> outColors_;
  // Per vertex of the frame: 1 + the shape quad (in quads_) that starts at it, or 0.
  std::vector<uint32_t> quadAt_;
  std::vector<KnownQuad> quads_;
  std::vector<Vector2> quadPoints_;
  bool recording_ = false;
  std::vector<float> recorded_;
  // Scratch for subdivided triangles (software renderers only).
  std::vector<float> subXy_, subUv_;
  std::vector<uint8_t> subColors_;
  bool software_ = false;
  bool outlines_ = true;
  bool premultiplyPages_ = true;
  bool premultiplyWorks_ = true;  // false once the renderer refused that blending
  std::vector<uint8_t> premultipliedColors_;
  std::vector<uint32_t> scratch_;
  uint64_t frame_ = 0;

  // Per command of the frame: what it draws (a hash of its texture and window-space vertices,
  // or of its text and looks), the window box it may touch and the pixels it covers.
  std::vector<uint64_t> hashes_, previous_;
  std::vector<Rect> boxes_;
  std::vector<double> areas_;
  // Text blocks' boxes by their hash, this frame's and the last's: laying the lines out again
  // (wrapping, looking each line's texture up) for every block every frame costs more than
  // the rest of describing it. Each keeps the line textures it was laid out with, which are
  // marked used as a fresh layout would, so they outlive a block held in the still layer.
  struct TextBox {
    Rect box;
    std::vector<TextTexture*> lines;
  };
  std::unordered_map<uint64_t, TextBox> textBoxes_, lastTextBoxes_;
  // The still-layer cache: a window-sized target holding the commands flagged in inCache_,
  // as they were when it was composed (cachedHashes_, by command).
  bool cacheStill_ = false;
  DeviceTexture* still_ = nullptr;
  int stillWidth_ = 0, stillHeight_ = 0;
  std::vector<uint8_t> inCache_, candidates_;
  std::vector<uint64_t> cachedHashes_;
  double cachedArea_ = 0;
  size_t fromCache_ = 0, cacheBuilds_ = 0, stillPatches_ = 0;
  // What the cache holds, as pieces (one a command, in order) for drawing it again in part,
  // and what its pixels start from (the letterbox and the clear colour).
  std::vector<DrawnPiece> stillPieces_;
  uint64_t stillKey_ = 0;
  DamageGrid stillRegion_;
  DeviceTexture* target_ = nullptr;  // the renderer's target when Draw began

  // Partial frames: the pieces of this frame and the last (pieceStart_: each command's
  // first), the tiles that changed in each of the last frames (changes_[0] this frame's;
  // knownChanges_ of them known) and the tiles this frame draws.
  std::vector<DrawnPiece> pieces_, lastPieces_;
  PieceIndex pieceIndex_, lastPieceIndex_;
  // Per piece of this frame: how many pieces from it a partial frame draws or leaves together
  // (a shape quad drawn as its outline is its two triangles; 0: inside such a unit).
  std::vector<uint8_t> units_;
  std::vector<uint32_t> pieceStart_;
  std::vector<DamageGrid> changes_;
  size_t knownChanges_ = 0;
  uint64_t frameKey_ = 0;
  DamageGrid region_;
  std::vector<PixelRect> rects_;  // what a partial frame draws
  std::vector<uint32_t> kept_;
  double redrawn_ = 1;
  bool drewPart_ = false;
};

}  // namespace eng
