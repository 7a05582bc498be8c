// What the browser host asks of the page: the page's script (page.js) puts its handlers in Module.page.
mergeInto(LibraryManager.library, {
  host_set_title: function (caption) {
    document.title = UTF8ToString(caption);
  },
  host_show_message: function (caption, text) {
    Module.page.showMessage(UTF8ToString(caption), UTF8ToString(text));
  },
  host_present: function (rgba, width, height) {
    Module.page.present(rgba, width, height);
  },
  host_open_audio: function (rate) {
    return Module.page.openAudio(rate);
  },
  host_close_audio: function () {
    Module.page.closeAudio();
  },
  host_screen_width: function () {
    return screen.width | 0;
  },
  host_poll_input: function () {
    Module.page.pollInput();
  },
  host_screen_height: function () {
    return screen.height | 0;
  },
});
