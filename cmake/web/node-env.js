// Node compiles the module's functions with its quick compiler as they are
// first called and recompiles the ones that run a lot with its optimising
// compiler, on threads beside the game. At node's default threshold that
// recompiles most of the start-up's and the falling pile's code, which costs
// more CPU than it saves in a run of minutes (a 60-second headless run: 1.20 s
// against 0.94 s; a busy autoplay is no slower). A threshold a hundred times
// higher leaves the optimising compiler to the code that keeps running. Set
// here, before the module below is compiled.
try {
  require('v8').setFlagsFromString('--wasm-tiering-budget=200000000');
} catch (e) {
  // An engine without the flag runs with its own threshold.
}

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
