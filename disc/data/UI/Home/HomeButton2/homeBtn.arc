HOME menu layout archive: a placeholder of the menu stand-in, handed to it but not read.
