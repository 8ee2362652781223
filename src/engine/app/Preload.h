#pragma once
// Content decoded ahead of its first use, while the splash runs, so that neither the
// first frame nor the first sight of a sprite or sound waits for a decoder.
namespace engine::preload {

/// Reads every atlas index under the assets' img folder and, when `pixels` (the
/// display draws), queues its pages for the background decode, ahead of the clips
/// that the clip folders queue when they are read. Once a frame a decoded page goes to the display's
/// renderer (which then holds the only copy). A debug line says when all is done:
/// the time since start and the decoded bytes held then and at the peak.
void start(bool pixels);
/// Starts reading those indexes on threads of their own, for start() to find them parsed.
void readAhead();
/// Whether everything start() queued is decoded and every page is on the renderer.
bool finished();

} // namespace engine::preload
