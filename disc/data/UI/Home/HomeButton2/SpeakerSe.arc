HOME menu speaker sounds: a placeholder of the menu stand-in, handed to it but not read.
