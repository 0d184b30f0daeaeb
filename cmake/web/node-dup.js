// Node, real file system: dup and dup2 as on the desktop. Emscripten's own
// reopen the file by its path, which standard streams do not have, so
// capturing a program's output (the tests do) fails. Here a duplicate is a
// second descriptor on the same node file; node-env.js closes the node file
// only with its last descriptor.
mergeInto(LibraryManager.library, {
  $clawDupStream__deps: ['$FS'],
  $clawDupStream: function (old, fd) {
    var copy = Object.assign({}, old);
    copy.fd = fd;
    FS.streams[fd] = copy;
    return copy;
  },
  __syscall_dup__deps: ['$FS', '$SYSCALLS', '$clawDupStream'],
  __syscall_dup: function (fd) {
    try {
      var old = SYSCALLS.getStreamFromFD(fd);
      return clawDupStream(old, FS.nextfd()).fd;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
  __syscall_dup3__deps: ['$FS', '$SYSCALLS', '$clawDupStream'],
  __syscall_dup3: function (fd, suggestFD, flags) {
    try {
      var old = SYSCALLS.getStreamFromFD(fd);
      if (old.fd === suggestFD) return -{{{ cDefine('EINVAL') }}};
      var existing = FS.getStream(suggestFD);
      if (existing) FS.close(existing);
      return clawDupStream(old, suggestFD).fd;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
