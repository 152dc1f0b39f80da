HOME menu layout archive (_ENG): a placeholder of the menu stand-in, handed to it but not read.
