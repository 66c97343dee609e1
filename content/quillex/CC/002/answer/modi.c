/*
 * Capitalises ASCII lowercase letters in place, 32 below in code; digits, signs and capitals stay.
 */
#include <stdio.h>

void fun(char *s)
{
    int i;
    for (i = 0; s[i] != '\0'; i++)
/**********found**********/
        if (s[i] >= 'a' && s[i] <= 'z')
/**********found**********/
            s[i] = s[i] - 32;
}

int main(void)
{
    char s[80] = "Hello, World 2024! abc-XYZ";
    fun(s);
    printf("%s\n", s);
    return 0;
}
