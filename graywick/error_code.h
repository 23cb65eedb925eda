// The one error type of the program: a one-byte code thrown by value. Every
// operation that fails throws one of these; callers catch everything and show
// a fixed message of their own.
#pragma once

enum ErrorCodeNum : unsigned char {
    ErrBadArgument = 5,  // a selector, origin or argument is out of range
    ErrInitialize = 8,   // setting up the settings at start-up failed
    ErrOpen = 10,        // opening a file failed
    ErrClose = 11,       // closing a handle failed
    ErrSize = 12,        // reading the size of a file failed
    ErrSeek = 14,        // setting the file position failed
    ErrWrite = 15,       // writing or saving failed
    ErrRead = 17,        // reading or loading failed
    ErrMakeFolder = 19,  // creating a folder failed
    ErrNoPath = 25,      // folder resolution gave no usable path
    ErrEditorOpen = 31,  // opening the word list editor failed
};
