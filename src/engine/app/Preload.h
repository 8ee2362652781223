#pragma once
// Content decoded ahead of its first use, while the splash runs, so that neither the
// first frame nor the first sight of a sprite or sound waits for a decoder.
namespace engine::preload {

/// Reads every atlas index under the assets' img folder and, when `pixels` (the
/// display draws), queues its pages for the background decode after the clips that
/// the clip folders queued. A debug line says when the worker is done: the time
/// since start and the decoded bytes held.
void start(bool pixels);

} // namespace engine::preload
