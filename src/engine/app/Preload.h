#pragma once
// Content decoded ahead of its first use, while the splash runs, so that neither the
// first frame nor the first sight of a sprite or sound waits for a decoder.
namespace engine::preload {

/// Reads every atlas index under the assets' img folder (their sprites exist from
/// here on) and, when `pixels` (the display draws), keeps their pages for decodePages().
void start(bool pixels);
/// Queues the pages start() kept for the background decode, once (later calls do
/// nothing until the next start()). Called once the first frame is up, as decoders
/// beside it made its texts and its screen's first touch 1 ms slower; or at the
/// first frame that draws a page, so that the others decode beside it. Once a frame a
/// decoded page goes to the display's renderer (which then holds the only copy). A
/// debug line says when all is done: the time since start and the decoded bytes
/// held then and at the peak.
void decodePages();
/// Whether decodePages() has run since start().
bool pagesQueued();
/// Starts reading those indexes on threads of their own, for start() to find them parsed.
void readAhead();
/// Whether everything decodePages() queued is decoded and every page is on the renderer.
bool finished();

} // namespace engine::preload
