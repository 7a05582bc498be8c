// The game's sound on the browser's audio thread: plays the blocks the page mixes, in order and whole,
// and asks for more before it runs dry. Running dry plays silence and loses no sample.
'use strict';

class GameSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.ahead = options.processorOptions.frames;  // frames to keep queued or asked for
    this.blocks = [];  // Float32Arrays, left and right samples in turn
    this.offset = 0;   // the next frame of the first block
    this.queued = 0;   // frames in the blocks, less those played
    this.asked = 0;    // frames asked for and not yet come
    this.port.onmessage = (event) => {
      const frames = event.data.length / 2;
      this.blocks.push(event.data);
      this.queued += frames;
      this.asked -= frames;
    };
    this.askForMore();
  }

  askForMore() {
    const missing = this.ahead - this.queued - this.asked;
    if (missing <= 0) return;
    this.asked += missing;
    this.port.postMessage(missing);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    let i = 0;
    while (i < left.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const count = Math.min(left.length - i, block.length / 2 - this.offset);
      for (let k = 0; k < count; ++k) {
        left[i + k] = block[2 * (this.offset + k)];
        right[i + k] = block[2 * (this.offset + k) + 1];
      }
      i += count;
      this.offset += count;
      this.queued -= count;
      if (this.offset === block.length / 2) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    left.fill(0, i);
    right.fill(0, i);
    this.askForMore();
    return true;
  }
}

registerProcessor('hoshikuzu-sound', GameSound);
