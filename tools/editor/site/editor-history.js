// Undo and redo for the level editor: a list of steps done and a list of
// steps undone. A step is whatever the page can apply both ways (a stroke's
// cells, a whole new grid); a new step forgets what was undone.
export class History {
  constructor(onChange) {
    this.done = [];
    this.undone = [];
    this.onChange = onChange;
  }
  record(step) {
    this.done.push(step);
    this.undone.length = 0;
    this.onChange();
  }
  // The step to apply backwards, or null.
  undo() {
    return this.move(this.done, this.undone);
  }
  // The step to apply forwards again, or null.
  redo() {
    return this.move(this.undone, this.done);
  }
  forget() {
    this.done.length = 0;
    this.undone.length = 0;
    this.onChange();
  }
  get canUndo() {
    return this.done.length > 0;
  }
  get canRedo() {
    return this.undone.length > 0;
  }
  move(from, to) {
    const step = from.pop();
    if (!step) return null;
    to.push(step);
    this.onChange();
    return step;
  }
}
