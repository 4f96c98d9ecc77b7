/*
 * Wraps an SDL_Renderer as a RenderDevice, reading its capabilities once at construction.
 */
#include "engine/render/RenderDevice.h"

namespace eng {

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : r_(renderer) {
  SDL_RendererInfo info;
  // If the query fails both flags stay false, and without targets SdlRenderBackend leaves its
  // still-layer cache off.
  if (SDL_GetRendererInfo(r_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  }
}

DeviceTexture* SdlRenderDevice::CreateTexture(int w, int h, bool target) {
  // The handle is really an SDL_Texture pointer, which T() casts back.
  return reinterpret_cast<DeviceTexture*>(SDL_CreateTexture(
      r_, SDL_PIXELFORMAT_ARGB8888, target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h));
}

DeviceTexture* SdlRenderDevice::CreateTextureFromSurface(SDL_Surface* surface) {
  return reinterpret_cast<DeviceTexture*>(SDL_CreateTextureFromSurface(r_, surface));
}

}  // namespace eng
