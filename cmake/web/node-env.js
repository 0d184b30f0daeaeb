// Node: the program sees the process's environment variables, as on the
// desktop (emscripten gives it a made-up one otherwise), and a node file
// shared by duplicated descriptors (node-dup.js) closes with the last of them.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof ENV != 'undefined') for (var key in process.env) ENV[key] = process.env[key];
  var closeOne = FS.close;
  FS.close = function (stream) {
    var shared = FS.streams.some(function (s) { return s && s !== stream && !s.stream_ops && s.nfd === stream.nfd; });
    if (shared && !stream.stream_ops) {
      FS.closeStream(stream.fd);
      return;
    }
    return closeOne.apply(this, arguments);
  };
});
