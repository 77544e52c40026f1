// SPDX-FileCopyrightText: 2026 The Punching Game developers
//
// SPDX-License-Identifier: MIT

#include "tests/utilities/CapturedOutput.hpp"

#include <SFML/System/Err.hpp>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace {

// Whatever the streams hold yet belongs to before or after the capture, not to it.
void flushEverything() {
    std::cout.flush();
    std::cerr.flush();
    sf::err().flush();
    // A null stream flushes every open C output stream.
    std::fflush(nullptr);
}

} // namespace

CapturedOutput::CapturedOutput() {
    flushEverything();
    for (Stream* stream : {&out, &err}) {
        stream->file = std::tmpfile();
        // Keeps the original destination open, so that finish() can point the descriptor back to
        // it.
        stream->saved = dup(stream->descriptor);
        if (stream->file == nullptr || stream->saved < 0 ||
            dup2(fileno(stream->file), stream->descriptor) < 0)
            throw std::runtime_error("cannot capture the standard streams");
    }
}

CapturedOutput::~CapturedOutput() {
    finish();
}

const std::string& CapturedOutput::standardOutput() {
    finish();
    return out.text;
}

const std::string& CapturedOutput::standardError() {
    finish();
    return err.text;
}

void CapturedOutput::finish() {
    // An open file marks a running capture. Both streams are finished together, so checking one is
    // enough, and later calls from the accessors or the destructor do nothing.
    if (out.file == nullptr)
        return;
    // Must come before the descriptors are restored, or text still buffered would miss the
    // capture.
    flushEverything();
    for (Stream* stream : {&out, &err}) {
        dup2(stream->saved, stream->descriptor);
        close(stream->saved);
        // The redirected descriptor shares its file position with this stream, so writing has left
        // it at the end.
        std::rewind(stream->file);
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, stream->file)) > 0;)
            stream->text.append(buffer, read);
        std::fclose(stream->file);
        stream->file = nullptr;
    }
}
