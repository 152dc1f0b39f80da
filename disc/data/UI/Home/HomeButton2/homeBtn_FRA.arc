HOME menu layout archive (_FRA): a placeholder of the menu stand-in, handed to it but not read.
