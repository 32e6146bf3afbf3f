#pragma once
// Letting go of sound objects from the event loop instead of inside the call that ends them.
//
// Deleting an audio sink runs the event loop before the delete returns, so whatever waits in it (a
// race tick, the next key press, a crossing) would be handled in the middle of the lap key or the
// tick that played the sound, and could reach the very sound being played. Everything that ends
// a sound therefore only stops it and hands it over here; it is deleted once the handler that
// ended it has returned to the event loop.
#include <memory>

namespace vyn::media {

// Deletes object from the event loop, after the caller has returned, never inside this call.
// Objects go in the order they were handed over, one at a time: one handed over while another is
// being deleted waits for it. Without an application object they wait until one is there.
void releaseLater(std::shared_ptr<void> object);

// Objects handed over that are not deleted yet.
int waitingForRelease();

}  // namespace vyn::media
