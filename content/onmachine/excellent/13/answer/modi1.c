/*
 * Reads binary digits from the left, doubling and adding: "1010" goes through 1, 2, 5 and 10.
 */
#include <stdio.h>

int fun(char *s)
{
    int n = 0;
/**********found**********/
    while (*s != '\0')
    {
/**********found**********/
        n = n * 2 + (*s - '0');
        s++;
    }
    return n;
}

int main(void)
{
    printf("%d\n", fun("1010"));
    printf("%d\n", fun("11111111"));
    printf("%d\n", fun("1001110"));
    return 0;
}
